#!/usr/bin/env bash
# Installs the program's data folder into a Wine prefix, where the program looks
# for it (the program-files folder + "\Brenvik Dezozazuv"):
#   tools/install-data.sh [--keep-existing] WINEPREFIX
# --keep-existing adds missing files only, so an operator's data survives.
set -euo pipefail
keep=""
if [ "${1:-}" = --keep-existing ]; then keep=-n; shift; fi
prefix=${1:?usage: install-data.sh [--keep-existing] WINEPREFIX}
root=$(cd "$(dirname "$0")/.." && pwd)
target="$prefix/drive_c/Program Files/Brenvik Dezozazuv"
mkdir -p "$target/Private" "$target/WebResults"
cp -a $keep "$root/data/." "$target/"
echo "$target"
