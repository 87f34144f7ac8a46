# One library per folder: every foo.cpp is a source, every foo_test.cpp a unit
# test, foo_fuzz.cpp a libFuzzer target, foo_bench.cpp a benchmark; main.cpp is
# left to the folder's own executable. A name ending in _win32 (foo_win32.cpp,
# foo_win32_test.cpp) is built only for Windows, one ending in _posix only for
# the other systems: the two implementations of one interface sit side by side.
# SERIAL_TESTS: a gtest filter of tests that ctest runs alone (they load the
# machine or time what they do).
function(project_library name)
  cmake_parse_arguments(PL "" "SERIAL_TESTS" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB all_cpp CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(srcs)
  set(tests)
  set(fuzzers)
  set(benches)
  foreach(f ${all_cpp})
    get_filename_component(base ${f} NAME)
    if(WIN32 AND base MATCHES "_posix(_test)?\\.cpp$")
      continue()
    elseif(NOT WIN32 AND base MATCHES "_win32(_test)?\\.cpp$")
      continue()
    endif()
    if(base MATCHES "_test\\.cpp$")
      list(APPEND tests ${f})
    elseif(base MATCHES "_fuzz\\.cpp$")
      list(APPEND fuzzers ${f})
    elseif(base MATCHES "_bench\\.cpp$")
      list(APPEND benches ${f})
    elseif(NOT base STREQUAL "main.cpp")
      list(APPEND srcs ${f})
    endif()
  endforeach()

  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_link_libraries(${name} PUBLIC ${PL_DEPS})
    set(kind PUBLIC)
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${PL_DEPS})
  endif()

  if(tests AND BUILD_TESTING)
    add_executable(${name}_tests ${tests})
    target_link_libraries(${name}_tests PRIVATE ${name} ${PL_TEST_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    set_target_properties(${name}_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    set(filter)
    if(PL_SERIAL_TESTS)
      set(filter TEST_FILTER "-${PL_SERIAL_TESTS}")
      gtest_discover_tests(${name}_tests DISCOVERY_TIMEOUT 120 ${QZ_DISCOVERY_MODE} TEST_FILTER "${PL_SERIAL_TESTS}"
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
        PROPERTIES RUN_SERIAL TRUE ENVIRONMENT "QZ_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
        ENVIRONMENT_MODIFICATION "QZ_BINARY_DIR=set:${CMAKE_BINARY_DIR}")
    endif()
    gtest_discover_tests(${name}_tests DISCOVERY_TIMEOUT 120 ${QZ_DISCOVERY_MODE} ${filter}
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
      PROPERTIES ENVIRONMENT "QZ_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
      ENVIRONMENT_MODIFICATION "QZ_BINARY_DIR=set:${CMAKE_BINARY_DIR}")
  endif()

  if(fuzzers)
    foreach(f ${fuzzers})
      get_filename_component(fz ${f} NAME_WE)
      if(BUILD_FUZZERS)
        add_executable(${fz} ${f})
        target_compile_options(${fz} PRIVATE -fsanitize=fuzzer)
        target_link_options(${fz} PRIVATE -fsanitize=fuzzer)
      else()
        # Without libFuzzer the target still builds, as a replayer of input files.
        add_executable(${fz} ${f} ${CMAKE_SOURCE_DIR}/cmake/fuzz_replay_main.cpp)
      endif()
      target_link_libraries(${fz} PRIVATE ${name} ${PL_TEST_DEPS})
      set_target_properties(${fz} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    endforeach()
  endif()

  if(benches AND BUILD_BENCHMARKS)
    foreach(f ${benches})
      get_filename_component(bn ${f} NAME_WE)
      add_executable(${bn} ${f})
      target_link_libraries(${bn} PRIVATE ${name} ${PL_TEST_DEPS} benchmark::benchmark)
      set_target_properties(${bn} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
    endforeach()
  endif()
endfunction()
