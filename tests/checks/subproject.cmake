# What a parent project gets from add_subdirectory of the suite (tests/subproject,
# built by ctest --build-and-test): the registered programs beside its own tool,
# and none of the suite's tests or other executables.
include(${CMAKE_CURRENT_LIST_DIR}/require.cmake)
algodemos_require("${NINJA}" ninja ninja-build)

execute_process(COMMAND ${NINJA} -C ${PARENT} -t targets all OUTPUT_VARIABLE targets COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "[^\n]*: CXX_EXECUTABLE_LINKER[^\n]*" linked "${targets}")
set(built)
foreach(line IN LISTS linked)
  string(REGEX REPLACE ":.*" "" file "${line}")
  cmake_path(GET file FILENAME name)
  list(APPEND built ${name})
endforeach()
string(REPLACE "|" ";" expected "${EXPECTED}")
list(SORT built)
list(SORT expected)
if(NOT built STREQUAL expected)
  message(FATAL_ERROR "The parent project built\n  ${built}\nand should build\n  ${expected}")
endif()

# The suite's options once had these names without their prefix, names that a
# parent project may well use for options of its own (BUILD_TESTING is CTest's).
# Had the suite kept or brought back one of them, the parent's cache would hold
# it, shared between the two projects: set by the parent, it would switch the
# suite's builds, and the other way round. The prefixed ALGODEMOS_ options are the
# suite's and belong in the cache.
file(STRINGS ${PARENT}/CMakeCache.txt shared
     REGEX "^(WARNINGS_AS_ERRORS|SANITIZE|FUZZ|HARDEN|COVERAGE|BUILD_TESTING|BUILD_TESTS|PACKAGE|TEST_[A-Z_]+)[:=]")
if(shared)
  message(FATAL_ERROR "The parent's cache holds options of the suite without their prefix: ${shared}")
endif()
