# Writes the site's service worker: the bundle of web/offline/sw.js with the
# site's files and a stamp of their contents (and its own) in the line of `site`,
# so that every build that changes a byte of the site gets a new worker and a new
# cache.
# cmake -DSOURCE=sw.js -DSITE=site/ -DFILES=name|name|... -DOUTPUT=site/sw.js -P service_worker.cmake
string(REPLACE "|" ";" files "${FILES}")
file(SHA256 ${SOURCE} stamp)
set(names)
foreach(file IN LISTS files)
  if(NOT EXISTS ${SITE}/${file})
    message(FATAL_ERROR "${SITE}/${file}: not in the site, but in the service worker's list of its files")
  endif()
  file(SHA256 ${SITE}/${file} hash)
  string(SHA256 stamp "${stamp} ${file} ${hash}")
  list(APPEND names "\"${file}\"")
endforeach()
list(JOIN names ", " names)
string(SUBSTRING ${stamp} 0 16 stamp)

file(READ ${SOURCE} text)
# The line as the bundler prints it.
set(line " site = { version: \"source\", files: [] };\n")
string(FIND "${text}" "${line}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${SOURCE}: no line \"site = { version: \"source\", files: [] };\"")
endif()
string(REPLACE "${line}" " site = { version: \"${stamp}\", files: [${names}] };\n" text "${text}")
file(WRITE ${OUTPUT} "${text}")
