# What every test program takes, so that test code compiles fast: one
# precompiled header of what nearly every test includes (GoogleTest,
# nlohmann-json, the test support over hostsim), compiled once and shared by
# all test programs, and a unity build that compiles a program's test files in
# batches, so the inline code of those headers is compiled once a batch rather
# than once a file. project_library() calls it for its foo_test.cpp files; a
# test program made another way calls project_test_target(<target>) itself.
#
# A test file whose names clash with another's in a batch (the same helper in
# an anonymous namespace, a macro left defined) is kept out of the batches
# with set_source_files_properties(<file> PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON).

option(QZ_TEST_PCH "Precompiled header for the test programs" ON)
# The test files themselves are compiled without optimisation; the libraries they test, and the oracles and
# helpers of *_for_tests.cpp, keep the build's own. Test code calls into the libraries a few times a case: -O1
# took half as long again to compile (mostly the assertion macros' code) and bought the test run nothing
# measurable, but for a program with busy tests (project_library() gives those -O1).
set(QZ_TEST_OPTIMIZE -O0 CACHE STRING "Optimisation of the test files in the optimised build")
set(test_optimize $<$<NOT:$<CONFIG:Debug>>:${QZ_TEST_OPTIMIZE}>)
# Under the sanitizers the libraries and the programs the tests spawn are compiled at -O1 (CMakeLists.txt), where
# they spend the test time; the test files keep -O0, which compiles them in about half the time.
if(SANITIZE)
  set(test_optimize -O0)
endif()
option(QZ_TEST_UNITY "Unity builds for the test programs" ON)
# Two end-to-end batches of 8 compiled as one of 16 took a tenth less time; the build still has more batches than
# a 2-core machine has cores.
set(QZ_TEST_UNITY_BATCH 16 CACHE STRING "Test files per unity batch")

set(QZ_TEST_PCH_HEADERS
    <gtest/gtest.h>
    <nlohmann/json.hpp>
    <algorithm> <cmath> <cstdio> <cstdlib> <cstring> <filesystem> <fstream> <functional> <map> <memory>
    <set> <sstream> <string> <vector>
    [["tests/support/qz_test_link.h"]]
    [["tests/support/expect_bolt_group.h"]]
    [["hostsim/model_json.h"]])
if(BUILD_TESTING AND QZ_TEST_PCH)
  # The headers are compiled in this target; the test programs reuse them, so
  # it carries the same usage requirements as they do.
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/test_pch.cpp
       CONTENT "// The precompiled header of the test programs is compiled with this file.\n")
  add_library(test_pch OBJECT ${CMAKE_BINARY_DIR}/generated/test_pch.cpp)
  target_link_libraries(test_pch PRIVATE GTest::gtest GTest::gmock nlohmann_json::nlohmann_json)
  target_compile_options(test_pch PRIVATE ${test_optimize})
  target_precompile_headers(test_pch PRIVATE ${QZ_TEST_PCH_HEADERS})
endif()

# project_test_target(<target> [OPTIMIZE <flag>] [UNINSTRUMENTED]): OPTIMIZE gives the target's test files an
# optimisation of their own in the optimised build, and so no shared precompiled header (GCC takes a header only at
# the optimisation it was compiled with). UNINSTRUMENTED compiles the target's test files without the sanitizers in
# a sanitizer build, for a program whose tests drive other programs (hostsim, the process): those programs and the
# libraries it links carry the sanitizers and are where the faults are found, while the instrumented test files
# took three to four times as long to compile. Clang takes a precompiled header only with the sanitizers it was
# made with, so such a target makes its own.
function(project_test_target target)
  cmake_parse_arguments(TT "UNINSTRUMENTED" "OPTIMIZE" "" ${ARGN})
  if(TT_UNINSTRUMENTED AND SANITIZE)
    target_compile_options(${target} PRIVATE ${test_optimize} -fno-sanitize=all)
    # The programs and libraries the files use still carry them (a test that measures their memory knows).
    target_compile_definitions(${target} PRIVATE QZ_SANITIZED_BUILD)
    if(QZ_TEST_PCH)
      target_precompile_headers(${target} PRIVATE ${QZ_TEST_PCH_HEADERS})
    endif()
  elseif(TT_OPTIMIZE AND NOT TT_OPTIMIZE STREQUAL QZ_TEST_OPTIMIZE AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    target_compile_options(${target} PRIVATE ${TT_OPTIMIZE})
  else()
    target_compile_options(${target} PRIVATE ${test_optimize})
    if(TARGET test_pch)
      target_precompile_headers(${target} REUSE_FROM test_pch)
    endif()
  endif()
  if(QZ_TEST_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${QZ_TEST_UNITY_BATCH})
  endif()
endfunction()

# How ctest shares the machine. Most tests wait far more than they compute
# (each run through hostsim pauses a second at the process's start-up), so
# ctest runs QZ_TEST_SLOTS_PER_CORE of them per core (scripts/test.sh gives
# ctest -j cores * slots). A test that keeps a core busy for long (BUSY, a
# GoogleTest filter) takes a whole core's slots and starts first; a test that
# times something or loads the machine itself (SERIAL) runs alone, so a loaded
# machine cannot fail it nor it the others.
set(QZ_TEST_SLOTS_PER_CORE 4 CACHE STRING "ctest slots per core; a busy test takes them all")

# How many processes run a program's tests. With QZ_TEST_SHARD_SIZE 0 every test is a ctest test of its own, a
# process each. Under the sanitizers a process start costs about a quarter of a second of CPU (the shadow memory,
# the leak check at exit), which over 1,700 tests was a third of the sanitizer test phase; there a program's tests
# run in shards of about QZ_TEST_SHARD_SIZE tests (counted from its test files), one process per shard (GoogleTest's
# own sharding: every test runs in exactly one shard). The tests that take long there (the sanitizer column of
# cmake/test_costs.txt, at least QZ_TEST_ALONE_SECONDS) stay a process each, so ctest starts them first and a shard
# stays short; the busy and serial tests keep their own entries as before.
if(SANITIZE)
  set(QZ_TEST_SHARD_SIZE 25 CACHE STRING "Tests per process in a shard; 0: a process per test")
else()
  set(QZ_TEST_SHARD_SIZE 0 CACHE STRING "Tests per process in a shard; 0: a process per test")
endif()
set(QZ_TEST_ALONE_SECONDS 3.0 CACHE STRING "A test at least this long in cmake/test_costs.txt runs alone in a shard build")
# cmake/test_costs.cmake reads the table into QZ_TESTS_ALONE, a GoogleTest filter of those tests.

function(project_discover_tests target)
  cmake_parse_arguments(DT "" "BUSY;SERIAL" "" ${ARGN})
  set(common DISCOVERY_TIMEOUT 120 ${QZ_DISCOVERY_MODE} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set(environment ENVIRONMENT "QZ_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
                  ENVIRONMENT_MODIFICATION "QZ_BINARY_DIR=set:${CMAKE_BINARY_DIR}")
  set(others "")
  foreach(filter ${DT_BUSY} ${DT_SERIAL})
    string(APPEND others ":${filter}")
  endforeach()
  set(rest "*")
  if(others)
    string(SUBSTRING "${others}" 1 -1 others)
    set(rest "*-${others}")
  endif()
  if(QZ_TEST_SHARD_SIZE GREATER 0)
    project_shard_tests(${target} "${others}")
  else()
    gtest_discover_tests(${target} ${common} TEST_FILTER "${rest}" PROPERTIES ${environment})
  endif()
  if(DT_BUSY)
    gtest_discover_tests(${target} ${common} TEST_FILTER "${DT_BUSY}"
      PROPERTIES ${environment} PROCESSORS ${QZ_TEST_SLOTS_PER_CORE} COST 10000 LABELS busy)
  endif()
  if(DT_SERIAL)
    gtest_discover_tests(${target} ${common} TEST_FILTER "${DT_SERIAL}"
      PROPERTIES ${environment} RUN_SERIAL ON LABELS serial)
  endif()
endfunction()

# project_shard_tests(<target> <filter of the busy and serial tests>): the long tests of QZ_TESTS_ALONE that the
# program holds, a ctest test each; the rest in shards <target>.shard<i>.
function(project_shard_tests target others)
  set(excluded "${others}")
  if(QZ_TESTS_ALONE)
    set(alone "${QZ_TESTS_ALONE}")
    if(others)
      string(APPEND alone "-${others}")
    endif()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 120 WORKING_DIRECTORY ${CMAKE_BINARY_DIR} TEST_FILTER "${alone}"
      PROPERTIES ENVIRONMENT "QZ_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
                 ENVIRONMENT_MODIFICATION "QZ_BINARY_DIR=set:${CMAKE_BINARY_DIR}")
    if(excluded)
      string(APPEND excluded ":${QZ_TESTS_ALONE}")
    else()
      set(excluded "${QZ_TESTS_ALONE}")
    endif()
  endif()
  set(filter "*")
  if(excluded)
    set(filter "*-${excluded}")
  endif()
  # The tests the program's files declare (a parameterised test counts once).
  get_target_property(sources ${target} SOURCES)
  set(count 0)
  foreach(source ${sources})
    if(NOT IS_ABSOLUTE "${source}")
      get_target_property(dir ${target} SOURCE_DIR)
      set(source "${dir}/${source}")
    endif()
    if(source MATCHES "\\.cpp$" AND EXISTS "${source}")
      file(STRINGS "${source}" declared REGEX "^[ \t]*TEST(_F|_P)?\\(")
      list(LENGTH declared n)
      math(EXPR count "${count} + ${n}")
    endif()
  endforeach()
  math(EXPR shards "(${count} + ${QZ_TEST_SHARD_SIZE} - 1) / ${QZ_TEST_SHARD_SIZE}")
  if(shards LESS 1)
    set(shards 1)
  endif()
  math(EXPR last "${shards} - 1")
  foreach(i RANGE ${last})
    add_test(NAME ${target}.shard${i} COMMAND ${target} "--gtest_filter=${filter}"
             WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(${target}.shard${i} PROPERTIES
      ENVIRONMENT "QZ_SOURCE_DIR=${CMAKE_SOURCE_DIR};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${i}"
      ENVIRONMENT_MODIFICATION "QZ_BINARY_DIR=set:${CMAKE_BINARY_DIR}"
      LABELS shard COST ${QZ_TEST_ALONE_SECONDS})
  endforeach()
endfunction()
