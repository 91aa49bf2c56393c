# The version is written once, in project(... VERSION) of the top CMakeLists.txt;
# what states it elsewhere must say the same: every manual page's .TH line, the
# newest entry of the Debian changelog, and the web edition's package.json.
set(wrong)
string(REPLACE "|" ";" pages "${PAGES}")
foreach(page IN LISTS pages)
  file(STRINGS ${SOURCE}/${page} th REGEX "^\\.TH " LIMIT_COUNT 1)
  if(NOT th MATCHES "^\\.TH +[^ ]+ +[^ ]+ +[^ ]+ +\"algodemos ([^\"]*)\"")
    list(APPEND wrong "${page}: no \"algodemos VERSION\" in its .TH line: ${th}")
  elseif(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    list(APPEND wrong "${page}: .TH says ${CMAKE_MATCH_1}")
  endif()
endforeach()

set(changelog debian/changelog)
if(NOT EXISTS ${SOURCE}/${changelog})
  set(changelog packaging/changelog)
endif()
file(STRINGS ${SOURCE}/${changelog} entry LIMIT_COUNT 1)
# An epoch and a Debian revision around the upstream version are the package's own.
if(NOT entry MATCHES "^algodemos \\(([0-9]+:)?([^)]*)\\)")
  list(APPEND wrong "${changelog}: its first line names no version of algodemos: ${entry}")
else()
  string(REGEX REPLACE "-[^-]*$" "" upstream "${CMAKE_MATCH_2}")
  if(NOT upstream STREQUAL VERSION)
    list(APPEND wrong "${changelog}: the newest entry is ${CMAKE_MATCH_2}")
  endif()
endif()

file(READ ${SOURCE}/web/package.json package)
string(JSON web ERROR_VARIABLE error GET "${package}" version)
if(error OR NOT web STREQUAL VERSION)
  list(APPEND wrong "web/package.json: version ${web}${error}")
endif()

if(wrong)
  list(JOIN wrong "\n  " wrong)
  message(FATAL_ERROR "project(algodemos VERSION ${VERSION}) in CMakeLists.txt, but\n  ${wrong}")
endif()
