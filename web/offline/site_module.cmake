# Writes the service worker's generated module (@algodemos/site, which sw.js
# imports): the site's files and a stamp of their contents and of the worker's
# own source, so that every build that changes a byte of the site gets a new
# worker and a new cache.
# cmake -DWORKER=sw.js -DSITE=site/ -DFILES=name|name|... -DOUTPUT=site.js -P site_module.cmake
string(REPLACE "|" ";" files "${FILES}")
file(SHA256 ${WORKER} stamp)
set(names)
foreach(file IN LISTS files)
  if(NOT EXISTS ${SITE}/${file})
    message(FATAL_ERROR "${SITE}/${file}: not in the site, but in the service worker's list of its files")
  endif()
  file(SHA256 ${SITE}/${file} hash)
  string(SHA256 stamp "${stamp} ${file} ${hash}")
  list(APPEND names "  '${file}',\n")
endforeach()
list(JOIN names "" names)
string(SUBSTRING ${stamp} 0 16 stamp)
file(WRITE ${OUTPUT}
     "// The site's files for the service worker, made by the build once they are there.\nexport const version = '${stamp}';\nexport const files = [\n${names}];\n")
