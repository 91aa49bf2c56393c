#!/bin/sh
# Prints the line and the branch coverage of the programs' sources, file by file.
# $1 is gcovr, $2 the source folder, $3 the build folder. It reports; it sets no bar.
set -e
for metric in "" --branches; do
  "$1" --root "$2" --filter "$2/common/" --filter "$2/Sortieren/" --filter "$2/Primzahlen/" \
       --exclude-unreachable-branches --exclude-throw-branches $metric "$3"
done
