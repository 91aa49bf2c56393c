# Every script of the web edition under web/eslint.config.js, with the ESLint
# that web/package-lock.json pins, installed by npm ci into lint/ of the build
# (again only when the lock file changed).
include(${CMAKE_CURRENT_LIST_DIR}/require.cmake)
algodemos_require("${NPM}" npm npm)
set(stamp ${PREFIX}/node_modules/.package-lock.json)
if(NOT EXISTS ${stamp} OR ${SOURCE}/web/package-lock.json IS_NEWER_THAN ${stamp})
  file(MAKE_DIRECTORY ${PREFIX})
  file(COPY ${SOURCE}/web/package.json ${SOURCE}/web/package-lock.json DESTINATION ${PREFIX})
  algodemos_run(${NPM} ci --prefix ${PREFIX} --no-audit --no-fund --loglevel=error)
endif()
algodemos_run(${PREFIX}/node_modules/.bin/eslint --max-warnings 0 --config web/eslint.config.js web)
