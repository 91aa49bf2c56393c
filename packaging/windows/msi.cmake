# Builds the Windows Installer package from the source that wxs.cmake wrote and a
# folder holding the files it names. The same inputs give the same bytes: the
# product code and every component's GUID are name-based UUIDs of the version and
# the file; wixl packs copies whose times are the source's date (its cabinet
# keeps the times); and msi-summary.py then sets what wixl draws or takes from
# the clock, the package code and the summary's dates (and its title and
# language in German).
#   cmake -DWXS=algodemos.wxs -DFILES=folder -DVERSION=1.0.0 -DSOURCE_DATE=seconds
#         -DOUTPUT=algodemos-1.0.0-x64.msi [-DWIXL=wixl] [-DPYTHON=python3] -P msi.cmake
foreach(input IN ITEMS WXS FILES VERSION SOURCE_DATE OUTPUT)
  if(NOT DEFINED ${input})
    message(FATAL_ERROR "msi.cmake needs -D${input}=...")
  endif()
endforeach()
foreach(path IN ITEMS WXS FILES OUTPUT)
  file(REAL_PATH "${${path}}" ${path})
endforeach()
find_program(WIXL NAMES wixl)
# Debian's python3, which python3-olefile serves, before any other on the PATH.
find_program(PYTHON NAMES python3 HINTS /usr/bin)
find_program(TOUCH NAMES touch)
if(NOT WIXL)
  message(FATAL_ERROR "The Windows Installer package needs wixl: install the Debian package wixl.")
endif()
execute_process(COMMAND "${PYTHON}" -c "import olefile" RESULT_VARIABLE olefile_missing OUTPUT_QUIET ERROR_QUIET)
if(olefile_missing)
  message(FATAL_ERROR "The Windows Installer package needs Python's olefile: install the Debian package "
                      "python3-olefile.")
endif()

# The namespace of every name-based UUID of the package; fixed, like the upgrade code.
set(namespace 0C7E5B2A-3D91-4F68-A1E4-92B6D8F03C57)
string(UUID product_code NAMESPACE ${namespace} NAME "product ${VERSION}" TYPE SHA1 UPPER)
set(defines -D Version=${VERSION} -D ProductCode=${product_code})
file(READ "${WXS}" source)
string(REGEX MATCHALL "\\$\\(var\\.Guid_[A-Za-z0-9_]+\\)" guids "${source}")
list(REMOVE_DUPLICATES guids)
foreach(reference IN LISTS guids)
  string(REGEX REPLACE "^\\$\\(var\\.(Guid_.*)\\)$" "\\1" variable "${reference}")
  string(UUID guid NAMESPACE ${namespace} NAME "component ${VERSION} ${variable}" TYPE SHA1 UPPER)
  list(APPEND defines -D ${variable}=${guid})
endforeach()

set(copies "${OUTPUT}.files")
file(REMOVE_RECURSE "${copies}" "${OUTPUT}")
file(GLOB files LIST_DIRECTORIES false RELATIVE "${FILES}" "${FILES}/*")
file(COPY ${FILES}/ DESTINATION "${copies}")
execute_process(COMMAND "${TOUCH}" --date=@${SOURCE_DATE} ${files} WORKING_DIRECTORY "${copies}"
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC0 LC_ALL=C.UTF-8
                        "${WIXL}" -a x64 ${defines} -o "${OUTPUT}" "${WXS}"
                WORKING_DIRECTORY "${copies}" COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${PYTHON}" "${CMAKE_CURRENT_LIST_DIR}/msi-summary.py" "${OUTPUT}" ${VERSION} ${SOURCE_DATE}
                COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE "${copies}")
