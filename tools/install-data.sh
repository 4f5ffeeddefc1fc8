#!/usr/bin/env bash
# Installs the program's data folder into a Wine prefix, where the program looks
# for it (the program-files folder + "\Brenvik Dezozazuv"):
#   tools/install-data.sh [--keep-existing] WINEPREFIX [BUILD_DIR]
# --keep-existing adds missing files only, so an operator's data survives.
# The files made at build time (BUILD_DIR/data-generated; BUILD_DIR defaults
# to $BRENVIK_BUILD_DIR, else build/) are installed with those of data/.
set -euo pipefail
keep=""
if [ "${1:-}" = --keep-existing ]; then keep=-n; shift; fi
prefix=${1:?usage: install-data.sh [--keep-existing] WINEPREFIX}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${2:-${BRENVIK_BUILD_DIR:-$root/build}}
target="$prefix/drive_c/Program Files/Brenvik Dezozazuv"
mkdir -p "$target/Private" "$target/WebResults"
cp -a $keep "$root/data/." "$target/"
if [ -d "$build/data-generated" ]; then
  cp -a $keep "$build/data-generated/." "$target/"
fi
echo "$target"
