# Debian's hardening, taken from dpkg-buildflags as every Debian package build takes it: fortified
# string and memory functions, the stack protector, format checks, and relocations made read-only
# and bound at start. The build type keeps choosing optimisation and debug information; fortified
# functions need an optimising build, so a build without one (the sanitizer build) goes without.
find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)

function(debian_build_flags variable result)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${DPKG_BUILDFLAGS} --get ${variable}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-(O.*|g.*)$")
  set(${result} ${flags} PARENT_SCOPE)
endfunction()

if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  debian_build_flags(CPPFLAGS preprocessor_flags)
  debian_build_flags(CXXFLAGS compiler_flags)
  debian_build_flags(LDFLAGS linker_flags)
  add_compile_options(${preprocessor_flags} ${compiler_flags})
  add_link_options(${linker_flags})
endif()
