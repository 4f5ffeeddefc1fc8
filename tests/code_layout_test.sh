#!/usr/bin/env bash
# The code's folders and what each may include (README, "The map of the
# code"): a folder includes its own headers and those of the folders listed
# for it, never one above it, so no two folders include each other.
# resources/ (the texts and resource ids) is open to every folder.
set -euo pipefail
cd "${BRENVIK_SOURCE_DIR:-$(dirname "$0")/..}"

declare -A may=(
  [app]="board decoder files race results setup ui"
  [setup]="decoder files race ui"
  [results]="board files race ui"
  [board]="files race ui"
  [race]="decoder files ui"
  [decoder]="files ui"
  [files]="ui"
  [ui]=""
)

status=0
for folder in "${!may[@]}"; do
  allowed=" $folder resources ${may[$folder]} "
  while IFS=: read -r file line include; do
    target=${include#*\"}
    target=${target%%\"*}
    case $target in
      */*) ;;
      *) continue ;;  # a header beside the file
    esac
    top=${target%%/*}
    [[ -d $top ]] || continue  # not a folder of the code
    if [[ $allowed != *" $top "* ]]; then
      echo "$file:$line: $folder/ includes $target" >&2
      status=1
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$folder"/*.cpp "$folder"/*.h 2>/dev/null || true)
done

# A name ending in _test is a test's: no such file in the program's folders.
for folder in "${!may[@]}"; do
  for file in "$folder"/*_test.*; do
    [[ -e $file ]] || continue
    echo "$file: a program file named like a test" >&2
    status=1
  done
done
((status == 0)) && echo "every folder includes only what it may"
exit "$status"
