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

# The npm packages that web/package-lock.json pins, installed by npm ci into
# prefix (again only when the lock file changed): algodemos_npm_ci(<prefix>)
function(algodemos_npm_ci prefix)
  set(stamp ${prefix}/node_modules/.package-lock.json)
  if(NOT EXISTS ${stamp} OR ${SOURCE}/web/package-lock.json IS_NEWER_THAN ${stamp})
    file(MAKE_DIRECTORY ${prefix})
    file(COPY ${SOURCE}/web/package.json ${SOURCE}/web/package-lock.json DESTINATION ${prefix})
    algodemos_run(${NPM} ci --prefix ${prefix} --no-audit --no-fund --loglevel=error)
  endif()
endfunction()
