# Fails the check that includes it when a tool it needs was not found:
#   algodemos_require(<path found by find_program> <tool> <Debian package>)
function(algodemos_require path tool package)
  if(NOT path OR NOT EXISTS "${path}")
    message(FATAL_ERROR "This check needs ${tool}, which was not found when the build was configured (\"${path}\"). "
                        "Install the Debian package ${package}, then configure again.")
  endif()
endfunction()

# Runs a command in the source tree; its output shows, and a failure fails the check.
function(algodemos_run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${SOURCE} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    list(JOIN ARGN " " command)
    string(SUBSTRING "${command}" 0 160 shown)
    if(NOT shown STREQUAL command)
      string(APPEND shown " ...")
    endif()
    message(FATAL_ERROR "failed (${status}): ${shown}")
  endif()
endfunction()

if(NO_GIT)
  message(FATAL_ERROR "This check reads the list of sources from git, and ${SOURCE} was not a git checkout "
                      "(or git, Debian package git, was not installed) when the build was configured.")
endif()
