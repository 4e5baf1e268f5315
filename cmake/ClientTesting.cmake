# Helpers that register the project's tests with ctest.
#
#   client_add_gtest(<name> SOURCES <files...> LIBRARIES <targets...> [SUITES <suites...>])
#     One GoogleTest executable, run as one ctest test; with SUITES, as one
#     ctest test <name>_<suite> per test suite named (parameterised ones by
#     the suite's own name) and <name>_others for the suites not named, so
#     that a long program's suites run side by side.
#
#   client_add_script_test(<name> DIR <game folder> [CHECKS <folder>] [FRAMES <n>] [ENV <VAR=value>...])
#     Starts the real client headless in <game folder> and compares what it
#     prints with the folder's expected.txt, or that of CHECKS (see
#     tests/run-script-test.sh).
#
#   client_add_peer_script_test(<name> DIR <game folder> PEER <peer script> [PEER_ARGS <arguments...>]
#                               [FRAMES <n>])
#     The same against a loopback peer written in Python, which the test
#     starts first (see tests/run-peer-script-test.sh).

# Mesa's drivers keep allocations for the whole process: the leak check
# leaves them out by name (and checks everything else).
set(CLIENT_TEST_LSAN "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tools/lsan-suppressions.txt")

function(client_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES;SUITES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gmock GTest::gtest_main)
  if(NOT ARG_SUITES)
    client_register_gtest(${name} ${name} "*")
    return()
  endif()
  set(named "")
  foreach(suite ${ARG_SUITES})
    client_register_gtest(${name}_${suite} ${name} "${suite}.*:*/${suite}.*")
    string(APPEND named ":${suite}.*:*/${suite}.*")
  endforeach()
  string(SUBSTRING "${named}" 1 -1 named)
  client_register_gtest(${name}_others ${name} "-${named}")
endfunction()

# One ctest test running the tests of a GoogleTest program that the filter
# selects.
function(client_register_gtest test program filter)
  add_test(NAME ${test} COMMAND ${program} --gtest_filter=${filter})
  set_tests_properties(${test} PROPERTIES TIMEOUT 600)
  # What the engine writes (local storage) stays in the build folder.
  set_tests_properties(${test} PROPERTIES ENVIRONMENT "XDG_DATA_HOME=${CMAKE_CURRENT_BINARY_DIR}/${test}-data")
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "${CLIENT_TEST_LSAN}")
endfunction()

function(client_add_script_test name)
  cmake_parse_arguments(ARG "" "DIR;CHECKS;FRAMES" "ENV" ${ARGN})
  if(NOT ARG_FRAMES)
    set(ARG_FRAMES 10)
  endif()
  if(ARG_CHECKS)
    list(APPEND ARG_ENV "CHECK_DIR=${ARG_CHECKS}")
  endif()
  add_test(NAME ${name}
           COMMAND ${PROJECT_SOURCE_DIR}/tests/run-script-test.sh $<TARGET_FILE:client> ${ARG_DIR})
  client_set_script_test_properties(${name} ${ARG_FRAMES} "${ARG_ENV}")
endfunction()

# What every run of the real client in a test needs.
function(client_set_script_test_properties name frames env)
  set_tests_properties(${name} PROPERTIES TIMEOUT 300
                       ENVIRONMENT "ENGINE_FRAME_LIMIT=${frames};${env}")
  # Captured frames are checked with pixel-check (see tests/run-script-test.sh).
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "PIXEL_CHECK=$<TARGET_FILE:pixel-check>" "${CLIENT_TEST_LSAN}")
endfunction()

function(client_add_peer_script_test name)
  cmake_parse_arguments(ARG "" "DIR;FRAMES;PEER" "PEER_ARGS;ENV" ${ARGN})
  if(NOT ARG_FRAMES)
    set(ARG_FRAMES 10)
  endif()
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_test(NAME ${name}
           COMMAND ${PROJECT_SOURCE_DIR}/tests/run-peer-script-test.sh ${Python3_EXECUTABLE} ${ARG_PEER}
                   $<TARGET_FILE:client> ${ARG_DIR} ${ARG_PEER_ARGS})
  client_set_script_test_properties(${name} ${ARG_FRAMES} "${ARG_ENV}")
endfunction()
