# One source under clang-tidy with the checks of .clang-tidy and the compile
# commands of the build.
include(${CMAKE_CURRENT_LIST_DIR}/require.cmake)
algodemos_require("${TOOL}" clang-tidy clang-tidy)
algodemos_run(${TOOL} --quiet -p ${BUILD} ${FILE})
