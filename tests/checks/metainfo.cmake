# The AppStream metadata that the build writes and installs: appstreamcli finds
# nothing in it, pedantic hints and infos included, without the network.
include(${CMAKE_CURRENT_LIST_DIR}/require.cmake)
algodemos_require("${TOOL}" appstreamcli appstream)
execute_process(COMMAND ${TOOL} validate --pedantic --no-net ${FILE}
                OUTPUT_VARIABLE report ERROR_VARIABLE report RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR report MATCHES "(^|\n)[EWIP]: " OR NOT report MATCHES "Validation was successful\\.")
  message(FATAL_ERROR "appstreamcli validate --pedantic --no-net ${FILE} (status ${status}):\n${report}")
endif()
