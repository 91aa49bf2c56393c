# Every tracked C++ source and header formatted as .clang-format says.
include(${CMAKE_CURRENT_LIST_DIR}/require.cmake)
algodemos_require("${TOOL}" clang-format clang-format)
execute_process(COMMAND ${GIT} ls-files -- "*.cpp" "*.hpp" WORKING_DIRECTORY ${SOURCE}
                OUTPUT_VARIABLE files OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" files "${files}")
algodemos_run(${TOOL} --dry-run --Werror ${files})
