# The mutation testing of the web edition's modules that run in node: Stryker,
# as web/package-lock.json pins it (installed by npm ci into mutation/ of the
# build, again only when the lock file changed), changes them one mutant at a
# time as web/stryker.config.json says and runs their node tests on each;
# mutation_report.mjs prints its figures and fails on every mutant that
# survives and web/stryker-equivalent.json does not name.
# The environment variable ALGODEMOS_MUTATE, where set, names the files to
# mutate instead (relative to web/, separated by commas; file.js:10-20 is some
# lines of a file).
# Stryker keeps its results in web/stryker-incremental.json, which is in the
# tree: a run tests again only the mutants whose code or covering tests
# changed since, and rewrites the file.
include(${CMAKE_CURRENT_LIST_DIR}/require.cmake)
algodemos_require("${NPM}" npm npm)
algodemos_require("${NODE}" node nodejs)
algodemos_npm_ci(${PREFIX})

# The configuration with its sandbox and its report in the build, not in web/.
file(READ ${SOURCE}/web/stryker.config.json config)
string(JSON config SET "${config}" tempDirName "\"${PREFIX}/sandbox\"")
string(JSON config SET "${config}" jsonReporter "{\"fileName\": \"${PREFIX}/mutation.json\"}")
string(JSON config REMOVE "${config}" "$schema")
file(WRITE ${PREFIX}/stryker.config.json "${config}")
file(REMOVE ${PREFIX}/mutation.json)

# As many test runners as the cores this process may use (nproc heeds the
# affinity, Stryker's own count does not).
execute_process(COMMAND nproc OUTPUT_VARIABLE cores OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT cores MATCHES "^[0-9]+$")
  cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
endif()
set(options --concurrency ${cores})
# Where ALGODEMOS_MUTATION_FULL is set, a full run instead of the reuse of
# web/stryker-incremental.json. Stryker carries the results of files it does
# not mutate over from the file even with --force, so a full run of all files
# starts without it; one of some files (ALGODEMOS_MUTATE) forces theirs.
if(DEFINED ENV{ALGODEMOS_MUTATION_FULL} AND NOT "$ENV{ALGODEMOS_MUTATION_FULL}" STREQUAL "")
  if(DEFINED ENV{ALGODEMOS_MUTATE})
    list(APPEND options --force)
  else()
    file(REMOVE ${SOURCE}/web/stryker-incremental.json)
  endif()
endif()

set(mutate)
set(parts)
if(DEFINED ENV{ALGODEMOS_MUTATE})
  set(mutate --mutate "$ENV{ALGODEMOS_MUTATE}")
  if("$ENV{ALGODEMOS_MUTATE}" MATCHES ":")
    set(parts --parts)
  endif()
endif()
execute_process(COMMAND ${PREFIX}/node_modules/.bin/stryker run ${PREFIX}/stryker.config.json ${options} ${mutate}
                WORKING_DIRECTORY ${SOURCE}/web RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT EXISTS ${PREFIX}/mutation.json)
  message(FATAL_ERROR "Stryker failed (${status}), see above.")
endif()
execute_process(COMMAND ${NODE} ${CMAKE_CURRENT_LIST_DIR}/mutation_incremental.mjs ${SOURCE}/web/stryker-incremental.json
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "web/stryker-incremental.json could not be rewritten (${status}).")
endif()
execute_process(COMMAND ${NODE} ${CMAKE_CURRENT_LIST_DIR}/mutation_report.mjs ${parts} ${PREFIX}/mutation.json
                        ${SOURCE}/web/stryker-equivalent.json
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Mutants survive that no test kills and web/stryker-equivalent.json does not name.")
endif()
