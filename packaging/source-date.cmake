# The time stamp of every member of the archives: SOURCE_DATE_EPOCH where it is
# set (as dpkg-buildpackage sets it), else the time of the newest entry of
# debian/changelog, which every clone and every release tarball carries; never
# the clock or git. Sets algodemos_source_date (seconds since 1970, UTC).
#   include(source-date.cmake) after setting algodemos_changelog to the file.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(algodemos_source_date "$ENV{SOURCE_DATE_EPOCH}")
else()
  file(STRINGS "${algodemos_changelog}" trailer REGEX "^ -- " LIMIT_COUNT 1)
  set(date_regex "^ -- .*>  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ([0-9][0-9]):([0-9][0-9]):([0-9][0-9]) ([-+])([0-9][0-9])([0-9][0-9])$")
  if(NOT trailer MATCHES "${date_regex}")
    message(FATAL_ERROR "no date in the first entry of ${algodemos_changelog}: ${trailer}")
  endif()
  set(day ${CMAKE_MATCH_1})
  set(month_name ${CMAKE_MATCH_2})
  set(year ${CMAKE_MATCH_3})
  set(time_of_day "${CMAKE_MATCH_4} * 3600 + ${CMAKE_MATCH_5} * 60 + ${CMAKE_MATCH_6}")
  set(offset "(${CMAKE_MATCH_7}1) * (${CMAKE_MATCH_8} * 3600 + ${CMAKE_MATCH_9} * 60)")
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(FIND months ${month_name} month)
  # The days since 1970-01-01 of a civil date (March-based years, so that the
  # leap day ends a year).
  math(EXPR month "${month} + 1")
  if(month LESS_EQUAL 2)
    math(EXPR year "${year} - 1")
    math(EXPR month "${month} + 9")
  else()
    math(EXPR month "${month} - 3")
  endif()
  math(EXPR era "${year} / 400")
  math(EXPR year_of_era "${year} - ${era} * 400")
  math(EXPR day_of_year "(153 * ${month} + 2) / 5 + ${day} - 1")
  math(EXPR day_of_era "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
  math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")
  math(EXPR algodemos_source_date "${days} * 86400 + ${time_of_day} - ${offset}")
endif()
