#!/usr/bin/env bash
# Assembles the Windows distribution: the folder "Brenvik Dezozazuv" with the
# three programs and the shipped data, and beside it the folder
# "Brenvik Results Server" with the pages for the organiser's hosting, zipped.
# Unpacked into C:\Program Files, "Brenvik Dezozazuv" is the data folder the
# programs look for; the server folder goes to the hosting, never in there.
#   tools/make-package.sh BUILD_DIR ZIP
set -euo pipefail
build=${1:?usage: make-package.sh BUILD_DIR ZIP}
zip_path=$(realpath -m "${2:?usage: make-package.sh BUILD_DIR ZIP}")
root=$(cd "$(dirname "$0")/.." && pwd)
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
folder="$stage/Brenvik Dezozazuv"
mkdir -p "$folder/Private" "$folder/WebResults"
cp -a "$root/data/." "$folder/"
if [ -d "$build/data-generated" ]; then
  cp -a "$build/data-generated/." "$folder/"
fi
cp "$build"/brenvik-fr.exe "$build"/brenvik-es.exe "$build"/brenvik-en.exe "$folder/"
cp -a "$root/server" "$stage/Brenvik Results Server"
rm -f "$zip_path"
(cd "$stage" && zip -qrX "$zip_path" "Brenvik Dezozazuv" "Brenvik Results Server")
