# A manual page's NAME line is its program's description from the registry
# (algodemos_add_program), which the web page shows as well.
file(STRINGS ${SOURCE}/man/${PROGRAM}.1 lines ENCODING UTF-8)
set(expected "${PROGRAM} \\- ${DESCRIPTION}")
set(after_heading OFF)
foreach(line IN LISTS lines)
  if(after_heading)
    if(NOT line STREQUAL expected)
      message(FATAL_ERROR "man/${PROGRAM}.1: the NAME line is\n  ${line}\nbut the registry's description "
                          "gives\n  ${expected}")
    endif()
    return()
  endif()
  if(line MATCHES "^\\.SH +\"?(BEZEICHNUNG|NAME)\"?$")
    set(after_heading ON)
  endif()
endforeach()
message(FATAL_ERROR "man/${PROGRAM}.1 has no NAME section (.SH BEZEICHNUNG).")
