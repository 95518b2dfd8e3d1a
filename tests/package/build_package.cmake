# Builds the Debian package from the build tree into a folder of its own, as `make deb` does.
# Usage: cmake -DCPACK=... -DCONFIG=.../CPackConfig.cmake -DOUT=... -P build_package.cmake
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${CPACK} -G DEB --config ${CONFIG} -B ${OUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack failed (${status})")
endif()
file(GLOB debs ${OUT}/*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one package in ${OUT}, found: ${debs}")
endif()
file(COPY_FILE ${debs} ${OUT}/sharoryad.deb)
