# CPack's External generator runs this on its staged install tree. The archive
# is the same bytes wherever it is made: members in the order of their names,
# not of the file system; owner root, modes without the umask's group write
# bit; every time stamp the source's date; no name or time in the gzip header;
# the zip's DOS times in UTC, whatever the time zone. Beside the zip, the
# Windows Installer package of the same files (windows/msi.cmake).
set(staged "${CPACK_TEMPORARY_DIRECTORY}")
set(top "${CPACK_ALGODEMOS_TOP_FOLDER}")
set(epoch "$ENV{SOURCE_DATE_EPOCH}")

if(CPACK_ALGODEMOS_FORMAT STREQUAL "zip")
  # Info-ZIP's zip: no directory entries (-D), no extra fields (-X) with the
  # files' access and change times, owners or modes beyond the ones set here.
  find_program(zip NAMES zip REQUIRED)
  find_program(touch NAMES touch REQUIRED)
  set(package "${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.zip")
  set(folder "${CPACK_TOPLEVEL_DIRECTORY}/zip")
  file(REMOVE_RECURSE "${folder}" "${package}")
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${staged}" "${staged}/*")
  set(members "")
  foreach(file IN LISTS files) # GLOB_RECURSE sorts its result
    if(file MATCHES "/")
      message(FATAL_ERROR "the Windows folder is flat, but the install made ${file}")
    endif()
    set(mode OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    if(file MATCHES "\\.exe$")
      list(APPEND mode OWNER_EXECUTE GROUP_EXECUTE WORLD_EXECUTE)
    endif()
    file(COPY "${staged}/${file}" DESTINATION "${folder}/${top}" FILE_PERMISSIONS ${mode})
    string(APPEND members "${top}/${file}\n")
  endforeach()
  file(WRITE "${folder}/members" "${members}")
  execute_process(COMMAND "${touch}" --date=@${epoch} ${files} WORKING_DIRECTORY "${folder}/${top}"
                  COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC0 "${zip}" -X -D -9 -q "${package}" -@
                  INPUT_FILE "${folder}/members" WORKING_DIRECTORY "${folder}" COMMAND_ERROR_IS_FATAL ANY)
  # The Windows Installer package of the same files, beside the zip.
  set(msi "${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_ALGODEMOS_MSI_NAME}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -DWXS=${CPACK_ALGODEMOS_WXS} "-DFILES=${folder}/${top}"
                          -DVERSION=${CPACK_PACKAGE_VERSION} -DSOURCE_DATE=${epoch} "-DOUTPUT=${msi}"
                          -P "${CPACK_ALGODEMOS_MSI_SCRIPT}"
                  COMMAND_ERROR_IS_FATAL ANY)
else()
  set(package "${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.tar.gz")
  find_program(tar NAMES tar REQUIRED)
  find_program(gzip NAMES gzip REQUIRED)
  execute_process(COMMAND "${tar}" --create --file=- --directory=${staged} --sort=name --format=gnu
                          --owner=0 --group=0 --numeric-owner --mode=go-w --mtime=@${epoch}
                          "--transform=s|^\\.|${top}|" .
                  COMMAND "${gzip}" -9 --no-name
                  OUTPUT_FILE "${package}" COMMAND_ERROR_IS_FATAL ANY)
endif()
set(CPACK_EXTERNAL_BUILT_PACKAGES "${package}" ${msi})
