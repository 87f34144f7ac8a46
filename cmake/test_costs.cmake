# Where a build tree has not run its tests yet, ctest has no measured times and starts the tests in the order they
# were declared: the long ones (the sample sweep comes last) would start among the last and stretch the run's end.
# So a new build tree gets ctest's own record of times (Testing/Temporary/CTestCostData.txt) from the table of long
# tests, cmake/test_costs.txt (the column of this build: normal or sanitizer), and ctest starts those first. A
# tree that has run its tests keeps what ctest measured there. Tests missing from the table take ctest's default.
# The same table names the tests that run alone in a build whose tests run in shards (QZ_TEST_SHARD_SIZE,
# cmake/test_target.cmake): QZ_TESTS_ALONE, a GoogleTest filter.
set(QZ_TEST_COSTS_FILE ${CMAKE_BINARY_DIR}/Testing/Temporary/CTestCostData.txt)
set(QZ_TESTS_ALONE "")
if(BUILD_TESTING)
  if(SANITIZE)
    set(column 2)
  else()
    set(column 1)
  endif()
  file(STRINGS ${CMAKE_SOURCE_DIR}/cmake/test_costs.txt rows REGEX "^[^#]")
  set(content "")
  foreach(row ${rows})
    string(REGEX MATCHALL "[^ \t]+" fields "${row}")
    list(LENGTH fields count)
    if(NOT count EQUAL 3)
      message(FATAL_ERROR "cmake/test_costs.txt: expected 'test normal sanitizer', found '${row}'")
    endif()
    list(GET fields 0 name)
    list(GET fields ${column} seconds)
    # ctest's format: name, runs, mean seconds; the failed tests of the last run follow "---". With no runs
    # counted, ctest orders by the figure and its first run replaces it, rather than averaging with it.
    string(APPEND content "${name} 0 ${seconds}\n")
    if(QZ_TEST_SHARD_SIZE GREATER 0 AND NOT name MATCHES "^sample_check\\." AND
       NOT seconds LESS QZ_TEST_ALONE_SECONDS)
      string(APPEND QZ_TESTS_ALONE ":${name}")
    endif()
  endforeach()
  if(NOT EXISTS ${QZ_TEST_COSTS_FILE})
    file(WRITE ${QZ_TEST_COSTS_FILE} "${content}---\n")
  endif()
  if(QZ_TESTS_ALONE)
    string(SUBSTRING "${QZ_TESTS_ALONE}" 1 -1 QZ_TESTS_ALONE)
  endif()
endif()
