# Renders a manual page as a plain-text guide with CR LF line ends, for Windows.
# cmake -DGROFF=... -DPAGE=x.1 -DGUIDE=x.txt -P render-guide.cmake
execute_process(COMMAND "${GROFF}" -man -Tascii -P-cbou "${PAGE}"
                OUTPUT_VARIABLE text COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${GUIDE}" "${text}")
