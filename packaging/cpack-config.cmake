# Read by CPack before it makes each package: every time stamp in every archive
# is the source's own date (source-date.cmake).
set(algodemos_changelog "${CPACK_ALGODEMOS_CHANGELOG}")
include("${CPACK_ALGODEMOS_SOURCE_DATE}")
set(ENV{SOURCE_DATE_EPOCH} ${algodemos_source_date})
