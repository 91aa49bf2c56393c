# Every script of the web edition under web/eslint.config.js, with the ESLint
# that web/package-lock.json pins, installed by npm ci into lint/ of the build
# (again only when the lock file changed).
include(${CMAKE_CURRENT_LIST_DIR}/require.cmake)
algodemos_require("${NPM}" npm npm)
algodemos_npm_ci(${PREFIX})
algodemos_run(${PREFIX}/node_modules/.bin/eslint --max-warnings 0 --config web/eslint.config.js web)
