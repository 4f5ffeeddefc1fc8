#!/usr/bin/env bash
# The shipped databases and country data: what the zip and the installer put
# in the data folder, starts that read a full riders database or miss one of
# the country lists, and the drop-down list fillers on real combo boxes.
here=$(dirname "$0")
source "$here/lib.sh"
source "$here/program_helpers.sh"
set_language fr

flag_count=208
databases=("BaseDonnéesCategories.bd" "BaseDonnéesClubs.bd" "BaseDonnéesPilotes.bd")

# --- The Windows zip ------------------------------------------------------------
zip_file=$BRENVIK_BUILD_DIR/brenvik-windows.zip
[[ -f $zip_file ]] || e2e_fail "no $zip_file: build the tree first"
listing=$(unzip -Z1 "$zip_file")
for f in "${databases[@]}" BaseDonnéesPays.bd paysDrapeaux/codesPays.bd; do
  grep -qxF "Brenvik Dezozazuv/$f" <<<"$listing" || e2e_fail "the zip lacks $f"
done
flags=$(grep -c '^Brenvik Dezozazuv/paysDrapeaux/[A-Z]*\.bmp$' <<<"$listing" || true)
assert_eq "$flag_count" "$flags" "flags in the zip"

e2e_setup

# --- The installer keeps the operator's data ------------------------------------
printf 'Dupont Jean\t\t\t\t\tFrance\t\t\t\t\tMCV\t12\tMX1\t123456\t\t\r\n' \
  >"$E2E_DATA_DIR/BaseDonnéesPilotes.bd"
printf 'MX1\tOpen\t\r\n' >"$E2E_DATA_DIR/BaseDonnéesCategories.bd"
kept_riders=$(md5sum <"$E2E_DATA_DIR/BaseDonnéesPilotes.bd")
kept_categories=$(md5sum <"$E2E_DATA_DIR/BaseDonnéesCategories.bd")
rm "$E2E_DATA_DIR/paysDrapeaux/codesPays.bd"
"$BRENVIK_SOURCE_DIR/tools/install-data.sh" --keep-existing "$WINEPREFIX" "$BRENVIK_BUILD_DIR" >/dev/null ||
  e2e_fail "install-data.sh --keep-existing failed"
assert_eq "$kept_riders" "$(md5sum <"$E2E_DATA_DIR/BaseDonnéesPilotes.bd")" "riders database after a reinstall"
assert_eq "$kept_categories" "$(md5sum <"$E2E_DATA_DIR/BaseDonnéesCategories.bd")" "categories database after a reinstall"
[[ -s $E2E_DATA_DIR/paysDrapeaux/codesPays.bd ]] || e2e_fail "the reinstall did not add the missing codes list"

# --- Starts -----------------------------------------------------------------------
# Starts the program, expects exactly these error texts (in order) before the
# printing warning, reaches the main window and quits without saving.
start_expecting() {
  local what=$1 text box
  shift
  e2e_start_program fr
  for text in "$@"; do
    drv answer ok --timeout 30 --expect-caption Erreur --expect-text "$text" >/dev/null ||
      e2e_fail "$what: no box \"$text\""
  done
  answer_no_decoder_box || e2e_fail "$what: no decoder box"
  box=$(drv msgbox --timeout 30) || e2e_fail "$what: the start stopped"
  assert_eq "Message Important" "$(e2e_field caption "$box")" "$what: the box after the expected ones"
  drv answer ok >/dev/null
  assert_eq 1 "$(e2e_field zoomed "$(drv window-state)")" "$what: main window maximised"
  drv command 1005
  drv answer no --timeout 20 >/dev/null || e2e_fail "$what: no closing question"
  e2e_wait_program_exit 20
  assert_eq 0 "$E2E_PROGRAM_STATUS" "$what: exit code"
}

# A full riders database, with the lines an operator's copies may hold: a
# name beginning with ÿ, fields far too long, a short line, no final line end.
riders=$E2E_DATA_DIR/BaseDonnéesPilotes.bd
/usr/bin/python3 - "$riders" <<'PY'
import sys
lines = []
for i in range(1000):
    fields = [f"Pilote {i:04d}", "1 place du Circuit", "", "72000", "Le Mans", "France",
              "", "", "", f"L{i}", "MCV", str(i % 999), "MX2", f"{100000 + i:06d}", ""]
    if i == 0:
        fields[0] = "\xffves Martin"
    if i == 1:
        fields = ["N" * 80] + ["x" * 300] * 14
    if i == 2:
        fields = ["Trois champs", "Rue", "Bis"]
    lines.append("\t".join(fields) + "\t")
open(sys.argv[1], "wb").write("\r\n".join(lines).encode("cp1252"))
PY
before=$(md5sum <"$riders")
start_expecting "1000 riders"
assert_eq "$before" "$(md5sum <"$riders")" "riders database after a start"
e2e_screenshot "start-with-1000-riders"

mv "$E2E_DATA_DIR/paysDrapeaux/codesPays.bd" "$E2E_TMP/codes"
start_expecting "without the codes list" "Erreur: impossible d'ouvrir la base de données des codes Pays"
mv "$E2E_TMP/codes" "$E2E_DATA_DIR/paysDrapeaux/codesPays.bd"

mv "$E2E_DATA_DIR/BaseDonnéesPays.bd" "$E2E_TMP/names"
start_expecting "without the names list" "Erreur: impossible d'ouvrir la base de données des noms Pays"
mv "$E2E_TMP/names" "$E2E_DATA_DIR/BaseDonnéesPays.bd"
