# A package's licence notice from the comment that heads its source, for a
# package that ships no licence file: the lines of // comments before the first
# line of code, without their // and without the rules of dashes.
#   cmake -DIN=<source> -DOUT=<licence file> -P licence_header.cmake
file(STRINGS ${IN} lines)
set(notice "")
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^//")
    break()
  endif()
  if(line MATCHES "^//-+$")
    continue()
  endif()
  string(REGEX REPLACE "^// ?" "" line "${line}")
  string(APPEND notice "${line}\n")
endforeach()
string(STRIP "${notice}" notice)
if(NOT notice MATCHES "Licensed under the MIT license")
  message(FATAL_ERROR "${IN} begins with no MIT licence notice:\n${notice}")
endif()
file(WRITE ${OUT} "${notice}\n")
