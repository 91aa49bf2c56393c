# Renders a manual page as a plain UTF-8 text guide for Windows, with CR LF
# line ends: the register W selects the page's Windows wording (Strg+Z, the
# guides' file names instead of manual sections), and the running head and
# foot, which name the manual section, are left out.
# cmake -DGROFF=... -DPAGE=x.1 -DGUIDE=x.txt -P render-guide.cmake
execute_process(COMMAND "${GROFF}" -k -man -Tutf8 -rW1 -P-cbou "${PAGE}"
                OUTPUT_VARIABLE text COMMAND_ERROR_IS_FATAL ANY)
if(NOT text MATCHES "^[^\n]*\n\n+(.*[^\n])\n\n+[^\n]*\n$")
  message(FATAL_ERROR "no head and foot around ${PAGE}")
endif()
set(text "${CMAKE_MATCH_1}\n")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${GUIDE}" "${text}")
