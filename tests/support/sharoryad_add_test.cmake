# sharoryad_add_test(NAME <test>
#                    [PROGRAM <target>] [SOURCES <file>...] [LIBRARIES <target>...] [DEFINITIONS <definition>...]
#                    [COMMAND <command>...] [ARGUMENTS <argument>...]
#                    [QT] [AUDIO] [XVFB] [DISCOVER]
#                    [LABELS <label>...] [ENVIRONMENT <VAR=value>...] [TIMEOUT <seconds>] [PROPERTIES <name> <value>...])
#
# Registers one test. With SOURCES it first builds the program PROGRAM (the test's name unless
# given) from them, linked with LIBRARIES and the shared helpers' include root; a later test may
# run the same PROGRAM again with other ARGUMENTS or ENVIRONMENT. COMMAND runs something else
# than a program of this tree.
#   QT        draws on Qt's offscreen platform; moc runs over the sources.
#   AUDIO     plays through SDL's dummy driver: silent, in real time, with or without a sound card.
#   XVFB      starts its own X server (tests/support/x_session) to drive a real program.
#   DISCOVER  lets ctest list each GoogleTest case as a test of its own.
# What every test's environment holds besides is set once, in tests/test_environment.cmake.
function(sharoryad_add_test)
  cmake_parse_arguments(PARSE_ARGV 0 test "QT;AUDIO;XVFB;DISCOVER" "NAME;PROGRAM;TIMEOUT"
                        "SOURCES;LIBRARIES;DEFINITIONS;COMMAND;ARGUMENTS;LABELS;ENVIRONMENT;PROPERTIES")
  if(test_UNPARSED_ARGUMENTS OR NOT test_NAME)
    message(FATAL_ERROR "sharoryad_add_test: NAME is missing or arguments are unknown: ${test_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT test_PROGRAM)
    set(test_PROGRAM ${test_NAME})
  endif()

  if(test_SOURCES)
    add_executable(${test_PROGRAM} ${test_SOURCES})
    target_link_libraries(${test_PROGRAM} PRIVATE test_support ${test_LIBRARIES})
    if(test_DEFINITIONS)
      target_compile_definitions(${test_PROGRAM} PRIVATE ${test_DEFINITIONS})
    endif()
    if(test_QT)
      set_target_properties(${test_PROGRAM} PROPERTIES AUTOMOC ON)
    endif()
    if(test_XVFB)
      target_link_libraries(${test_PROGRAM} PRIVATE test_support_x_session)
    endif()
  endif()

  set(environment ${test_ENVIRONMENT})
  if(test_QT)
    list(PREPEND environment "QT_QPA_PLATFORM=offscreen")
  endif()
  if(test_AUDIO)
    list(APPEND environment "SDL_AUDIODRIVER=dummy")
  endif()
  set(properties ${test_PROPERTIES})
  # A list inside the list of properties keeps its separators escaped.
  if(environment)
    string(REPLACE ";" "\\;" environment "${environment}")
    list(APPEND properties ENVIRONMENT "${environment}")
  endif()
  if(test_LABELS)
    string(REPLACE ";" "\\;" labels "${test_LABELS}")
    list(APPEND properties LABELS "${labels}")
  endif()
  if(test_TIMEOUT)
    list(APPEND properties TIMEOUT ${test_TIMEOUT})
  endif()

  if(test_DISCOVER)
    include(GoogleTest)
    gtest_discover_tests(${test_PROGRAM} EXTRA_ARGS ${test_ARGUMENTS} PROPERTIES ${properties} DISCOVERY_TIMEOUT 60)
    return()
  endif()
  if(test_COMMAND)
    add_test(NAME ${test_NAME} COMMAND ${test_COMMAND} ${test_ARGUMENTS})
  else()
    add_test(NAME ${test_NAME} COMMAND ${test_PROGRAM} ${test_ARGUMENTS})
  endif()
  if(properties)
    set_tests_properties(${test_NAME} PROPERTIES ${properties})
  endif()
endfunction()
