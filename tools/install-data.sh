#!/usr/bin/env bash
# Installs the program's data folder into a Wine prefix, as the Windows
# distribution does beside the program files:
#   tools/install-data.sh WINEPREFIX
set -euo pipefail
prefix=${1:?usage: install-data.sh WINEPREFIX}
root=$(cd "$(dirname "$0")/.." && pwd)
target="$prefix/drive_c/Program Files/Brenvik Dezozazuv"
mkdir -p "$target/Private" "$target/WebResults"
cp -a "$root/data/." "$target/"
echo "$target"
