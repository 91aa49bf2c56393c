#!/bin/sh
# Starts a persistent wine server and readies the prefix: $1 is wineserver, $2 wine.
# The server and wine's services outlive this script, so none of them may hold its output open.
set -e
mkdir -p "$WINEPREFIX"
if ! { "$1" -p && "$2" wineboot --init; } </dev/null >wine_start.log 2>&1; then
  cat wine_start.log
  exit 1
fi
