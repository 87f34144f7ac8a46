# One library per folder: every foo.cpp is a source, every foo_test.cpp a unit
# test, foo_fuzz.cpp a libFuzzer target, foo_bench.cpp a benchmark; main.cpp is
# left to the folder's own executable. A foo_for_tests.cpp is test code that the
# folder's tests, fuzz targets and benchmarks share, compiled once into the
# library <name>_for_tests (never into the process). A name ending in _win32
# (foo_win32.cpp, foo_win32_test.cpp) is built only for Windows, one ending in
# _posix only for the other systems: the two implementations of one interface sit side by side.
# QZ_ALL_UNIT_TESTS OFF (CI's normal build) builds a library's unit-test program only where its folder asks for the
# normal build (NORMAL_BUILD_TESTS: tests that mean something only without the sanitizers, or a program the sanitizer
# build leaves out); every other one is compiled and run in the sanitizer build alone, where the same tests also
# find memory faults. The libraries themselves are compiled in both builds. NORMAL_BUILD_FILES narrows that to the
# named test files (their program built of them alone), for a program whose other tests run as well under the
# sanitizers.
# BUSY_TESTS and SERIAL_TESTS name, as a GoogleTest filter ("Suite.*:Other.Test"),
# the unit tests that keep a core busy for long and those that ctest runs alone
# because they time what they do or load the machine (see project_discover_tests). UNINSTRUMENTED_TESTS: in a
# sanitizer build the test files are compiled without the sanitizers (see project_test_target).
# The libraries compile in unity batches (QZ_LIBRARY_UNITY): the files of a batch share one translation unit, so
# the headers they all include (the standard library, the geometry, the link) are compiled once a batch rather than
# once a file. Their file-local names must then differ from file to file (a helper shared by two files sits in a
# header of the lowest folder both use); a file that cannot join says why beside its
# SKIP_UNITY_BUILD_INCLUSION. -DQZ_LIBRARY_UNITY_BATCH=0 compiles each library as one batch, which shows every clash
# at once.
# The Windows build batches the same files; its own _win32 files, whose local names have not been brought into one
# batch yet (and which include <windows.h>, whose macros would reach the files after them), compile a file at a time.
option(QZ_LIBRARY_UNITY "Unity builds for the libraries" ON)
set(QZ_LIBRARY_UNITY_BATCH 8 CACHE STRING "Source files per unity batch of a library")
option(QZ_ALL_UNIT_TESTS "Every library's unit tests; OFF: only those of NORMAL_BUILD_TESTS" ON)

function(project_library name)
  cmake_parse_arguments(PL "NO_TESTS;NO_UNITY;UNINSTRUMENTED_TESTS;NORMAL_BUILD_TESTS" "BUSY_TESTS;SERIAL_TESTS"
                        "DEPS;TEST_DEPS;NORMAL_BUILD_FILES" ${ARGN})
  file(GLOB all_cpp CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(srcs)
  set(tests)
  set(fuzzers)
  set(benches)
  set(for_tests)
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
    elseif(base MATCHES "_for_tests\\.cpp$")
      list(APPEND for_tests ${f})
    elseif(NOT base STREQUAL "main.cpp")
      list(APPEND srcs ${f})
    endif()
  endforeach()

  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_link_libraries(${name} PUBLIC ${PL_DEPS})
    if(QZ_LIBRARY_UNITY AND NOT PL_NO_UNITY)
      set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${QZ_LIBRARY_UNITY_BATCH})
      foreach(f ${srcs})
        if(f MATCHES "_win32\\.cpp$")
          set_source_files_properties(${f} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
      endforeach()
    endif()
    set(kind PUBLIC)
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${PL_DEPS})
  endif()

  set(test_deps ${PL_TEST_DEPS})
  if(for_tests)
    add_library(${name}_for_tests STATIC EXCLUDE_FROM_ALL ${for_tests})
    target_link_libraries(${name}_for_tests PUBLIC ${name} ${PL_TEST_DEPS})
    list(APPEND test_deps ${name}_for_tests)
  endif()

  if(NOT QZ_ALL_UNIT_TESTS AND NOT PL_NORMAL_BUILD_TESTS)
    set(PL_NO_TESTS ON)
  elseif(NOT QZ_ALL_UNIT_TESTS AND PL_NORMAL_BUILD_FILES)
    set(named)
    foreach(f ${PL_NORMAL_BUILD_FILES})
      set(f ${CMAKE_CURRENT_SOURCE_DIR}/${f})
      if(NOT f IN_LIST tests)
        message(FATAL_ERROR "NORMAL_BUILD_FILES names ${f}, which is not a test file of ${name}")
      endif()
      list(APPEND named ${f})
    endforeach()
    set(tests ${named})
  endif()
  if(tests AND BUILD_TESTING AND NOT PL_NO_TESTS)
    add_executable(${name}_tests ${tests})
    target_link_libraries(${name}_tests PRIVATE ${name} ${test_deps} GTest::gtest GTest::gmock GTest::gtest_main)
    set_target_properties(${name}_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    if(PL_BUSY_TESTS)
      # Busy tests compute long in the libraries and the *_for_tests code, whose calls to inline functions they
      # share with the test files (std::, Boost) the linker may bind to the test files' copies: unoptimised,
      # those doubled the area boolean oracle's time.
      project_test_target(${name}_tests OPTIMIZE -O1)
    elseif(PL_UNINSTRUMENTED_TESTS)
      project_test_target(${name}_tests UNINSTRUMENTED)
    else()
      project_test_target(${name}_tests)
    endif()
    project_discover_tests(${name}_tests BUSY "${PL_BUSY_TESTS}" SERIAL "${PL_SERIAL_TESTS}")
  endif()

  if(fuzzers)
    foreach(f ${fuzzers})
      get_filename_component(fz ${f} NAME_WE)
      if(BUILD_FUZZERS)
        add_executable(${fz} ${f})
        target_compile_options(${fz} PRIVATE -fsanitize=fuzzer)
        target_link_options(${fz} PRIVATE -fsanitize=fuzzer)
      elseif(BUILD_FUZZ_REPLAYERS)
        # Without libFuzzer the target still builds, as a replayer of input files.
        add_executable(${fz} ${f} ${CMAKE_SOURCE_DIR}/cmake/fuzz_replay_main.cpp)
      else()
        continue()
      endif()
      target_link_libraries(${fz} PRIVATE ${name} ${test_deps})
      set_target_properties(${fz} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    endforeach()
  endif()

  if(benches AND BUILD_BENCHMARKS)
    foreach(f ${benches})
      get_filename_component(bn ${f} NAME_WE)
      add_executable(${bn} ${f})
      target_link_libraries(${bn} PRIVATE ${name} ${test_deps} benchmark::benchmark)
      set_target_properties(${bn} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
    endforeach()
  endif()
endfunction()
