# One manual page: no warning from groff or mandoc, and readable with man -l.
include(${CMAKE_CURRENT_LIST_DIR}/require.cmake)
algodemos_require("${GROFF}" groff groff-base)
algodemos_require("${MANDOC}" mandoc mandoc)
algodemos_require("${MAN}" man man-db)
if(NOT EXISTS ${SOURCE}/${PAGE})
  message(FATAL_ERROR "${PAGE} is missing: every registered program has its manual page.")
endif()
# groff reads the page as UTF-8 (-k) and warns of everything (-ww).
execute_process(COMMAND ${GROFF} -k -man -ww -z ${PAGE} WORKING_DIRECTORY ${SOURCE}
                OUTPUT_VARIABLE groff_out ERROR_VARIABLE groff_out RESULT_VARIABLE groff_status)
execute_process(COMMAND ${MANDOC} -Tlint ${PAGE} WORKING_DIRECTORY ${SOURCE}
                OUTPUT_VARIABLE mandoc_out ERROR_VARIABLE mandoc_out)
if(NOT groff_status EQUAL 0 OR NOT groff_out STREQUAL "" OR NOT mandoc_out STREQUAL "")
  message(FATAL_ERROR "${PAGE}:\n${groff_out}${mandoc_out}")
endif()
algodemos_run(${MAN} -l ${PAGE} OUTPUT_QUIET)
