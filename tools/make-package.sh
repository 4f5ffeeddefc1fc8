#!/usr/bin/env bash
# Assembles the Windows distribution: the folder "Brenvik Dezozazuv" with the
# three programs and the shipped data, and beside it the folder
# "Brenvik Results Server" with the pages for the organiser's hosting, zipped.
# Unpacked into C:\Program Files, "Brenvik Dezozazuv" is the data folder the
# programs look for; the server folder goes to the hosting, never in there.
# Beside the programs, the organisers' part of README.md (its English and its
# French section) as two text files: the organiser has only the zip.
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

# The README section under HEADING as plain text for Notepad: the heading
# underlined, Markdown's ** and ` marks dropped, UTF-8 with a byte order
# mark, CR LF line ends.
organisers_text() {
  local heading=$1 title
  title=${heading#\#\# }
  grep -qxF "$heading" "$root/README.md" || { echo "README.md has no \"$heading\"" >&2; exit 1; }
  {
    printf '\xef\xbb\xbf%s\n' "$title"
    printf '%s\n' "$title" | LC_ALL=C.UTF-8 sed 's/./=/g'
    awk -v h="$heading" '$0 == h { on = 1; next } on && /^## / { exit } on' "$root/README.md" |
      sed -e 's/\*\*//g' -e 's/`//g' | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}'
  } | sed 's/$/\r/'
}
organisers_text "## For organisers: installing on Windows" >"$folder/READ ME - organisers.txt"
organisers_text "## Pour les organisateurs : installation sous Windows" \
  >"$folder/LISEZ-MOI - organisateurs.txt"
cp -a "$root/server" "$stage/Brenvik Results Server"
rm -f "$zip_path"
(cd "$stage" && zip -qrX "$zip_path" "Brenvik Dezozazuv" "Brenvik Results Server")
