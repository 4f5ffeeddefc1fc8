#!/usr/bin/env bash
# What the riders dialog changes reaches the grid at once: after its Ok the
# board rows and the lap buttons carry the new bike number, category, club
# (the nation code in an international race) and transponder. The board is
# then painted exactly as in a later run that starts from the changed
# database.
here=$(dirname "$0")
source "$here/lib.sh"
source "$here/program_helpers.sh"
set_language fr

e2e_setup
data=$E2E_DATA_DIR
crlf_lines "$(printf 'MX1\t\t')" "$(printf 'MX2\t\t')" >"$data/BaseDonnéesCategories.bd"
crlf_lines "$(printf 'MCE\t\t\t\t\t\t\t\t\t')" "$(printf 'MCV\t\t\t\t\t\t\t\t\t')" >"$data/BaseDonnéesClubs.bd"
crlf_lines "$(printf 'DUPONT Jean\t\t\t\t\tFrance\t\t\t\t\tMCV\t12\tMX1\t123456\t\t')" \
  "$(printf 'Martin Paul\t\t\t\t\tBelgique\t\t\t\t\tMCE\t7\tMX2\t654321\t\t')" \
  >"$data/BaseDonnéesPilotes.bd"

grid=(--dialog "Pilotes pour la course")
riders=(--dialog "Base de données Pilotes")
# The grid of the test: DUPONT and Martin, the race "Coupe" (international or not).
set_grid() {
  drv command 1009
  drv batch "${grid[@]}" <<EOF
dlg-select 3101 --text "DUPONT Jean"
dlg-select 3102 --text "Martin Paul"
dlg-set-text 3121 Coupe
dlg-check 3122 $1
dlg-click 1
EOF
  [[ $2 == changed ]] && { drv answer yes --expect-caption Attention >/dev/null || e2e_fail "no confirmation"; }
  dialog_closed "${grid[@]}"
}
quit_without_saving() {
  drv command 1005
  drv answer no --timeout 20 >/dev/null || e2e_fail "no closing question"
  e2e_wait_program_exit 30
}

# --- First run: Martin changed in the riders dialog ----------------------------------------
start_to_main_window fr
set_grid 0 changed
drv command 1008
drv batch "${riders[@]}" <<'EOF'
dlg-select 2304 --text "Martin Paul"
dlg-select 2316 --text MCV
dlg-select 2318 --text MX1
dlg-set-text 2317 77
dlg-set-text 2319 999999
dlg-click 1
EOF
dialog_closed "${riders[@]}"
lap=$(drv control 1502 1532)
assert_eq "1 77+ 1 77-" "$(for id in 1502 1532; do control_state "$lap" $id enabled; control_state "$lap" $id text; done | paste -sd ' ')" \
  "lap buttons of Martin"
e2e_window_shot club-merged --client

# An international race shows nation codes: Martin's new country gives his.
set_grid 1 same
drv command 1008
drv batch "${riders[@]}" <<'EOF'
dlg-select 2304 --text "Martin Paul"
dlg-select 2311 --text France
dlg-click 1
EOF
dialog_closed "${riders[@]}"
e2e_window_shot country-merged --client
quit_without_saving

# --- Second run: the database as the first run left it -------------------------------------
start_to_main_window fr
set_grid 0 changed
e2e_window_shot club-read --client
set_grid 1 same
e2e_window_shot country-read --client
quit_without_saving

for pair in "club-merged club-read" "country-merged country-read"; do
  read -r merged read <<<"$pair"
  difference=$(compare -metric AE "$E2E_OUT/$merged.png" "$E2E_OUT/$read.png" null: 2>&1 || true)
  assert_eq 0 "$difference" "pixels differing between $merged and $read"
done
mkdir -p "$BRENVIK_BUILD_DIR/artifacts"
cp "$E2E_OUT/country-merged.png" "$BRENVIK_BUILD_DIR/artifacts/board-after-riders-dialog-fr.png"
