#!/usr/bin/env bash
# The display settings dialog in the running program: a column width stepped
# and written in its place, Echap writing nothing, the width limits, the
# logo chosen and cleared on the preview, the colour and font choosers with
# their limits, the board repainted in the new colours, a .scrn2 look loaded
# and saved; then a start on a settings file cut after line 10, where the
# board takes what the file holds and the dialog's settings are kept at the exit.
here=$(dirname "$0")
source "$here/lib.sh"
source "$here/program_helpers.sh"
set_language fr

e2e_setup
settings=$E2E_DATA_DIR/Private/RéglagesAffichage.rgsc
look=$E2E_DATA_DIR/soiree.scrn2
data_windows='C:\Program Files\Brenvik Dezozazuv'
dialog=(--dialog "Options d'affichage")

# Field COLUMN (1-based) of line LINE of a settings file, and the file with it set.
field() { awk -F'\t' -v l="$2" -v c="$3" 'NR == l { print $c }' "$1"; }
set_field() {
  awk 'BEGIN { FS = OFS = "\t" } NR == l { $c = v } { print }' l="$2" c="$3" v="$4" "$1" >"$1.new"
  mv "$1.new" "$1"
}
# Driver commands of standard input on the dialog, in one driver run.
on_dialog() { drv batch "${dialog[@]}" || e2e_fail "driver batch on the display dialog failed"; }
# From a batch's output: the texts control ID showed, and the list's selections.
texts_of() { sed -n "s/^id=$1 .* text=//p" <<<"$2" | paste -sd ' '; }
selections() { sed -n 's/^selected=//p' <<<"$1" | paste -sd ' '; }
# "R G B" at client (X, Y) of a shot kept as NAME: of the dialog, or with
# --board of the main window.
pixel_at() {
  local name=$1 x=$2 y=$3
  if [[ ${4:-} == --board ]]; then e2e_window_shot "$name" --client; else e2e_window_shot "$name" --client "${dialog[@]}"; fi
  e2e_pixels "$E2E_OUT/$name.png" "$x" "$y" 1 1 | xargs
}
quit_program() {
  drv command 1005
  drv answer no --timeout 20 >/dev/null || e2e_fail "no closing question"
  e2e_wait_program_exit 20
}

set_field "$settings" 11 5 120
convert -size 196x50 'xc:rgb(200,40,160)' -type TrueColor "BMP3:$E2E_DATA_DIR/logo club.bmp"
start_to_main_window fr
cp "$settings" "$E2E_TMP/expected"
set_field "$E2E_TMP/expected" 11 5 121

# --- Column 4: 120, "+" gives 121 and OK writes it in its place --------------------------
out=$(on_dialog <<'EOF'
command 1015
dlg-select 3603 4
dlg-control 3604
dlg-click 3605
dlg-control 3604
dlg-click 1
dialog-gone
EOF
)
assert_eq "120 121" "$(texts_of 3604 "$out")" "width of column 4, then after +"
cmp -s "$E2E_TMP/expected" "$settings" ||
  { diff <(cat -A "$E2E_TMP/expected") <(cat -A "$settings") >&2; e2e_fail "OK wrote more than the width"; }

# --- Echap writes nothing; the next opening shows column 4 again ---------------------------
out=$(on_dialog <<'EOF'
command 1015
dlg-click 3605
dlg-select 3603 2
dlg-select 3603 4
dlg-click 2
dialog-gone
command 1015
dlg-items 3603
dlg-control 3604
EOF
)
cmp -s "$E2E_TMP/expected" "$settings" || e2e_fail "Echap changed the settings file"
assert_eq "4|121" "$(selections "$out")|$(texts_of 3604 "$out")" "column and width at the next opening"

# --- Width limits: three digits typed at most, "-" stops at 0, a paste is read whole ----
# A pasted 1500 is 999, the most the field takes (not 150), and OK writes it.
out=$(on_dialog <<'EOF'
dlg-set-text 3604 ""
type 9999 --control 3604
dlg-control 3604
dlg-set-text 3604 1
dlg-click 3606
dlg-click 3606
dlg-control 3604
dlg-paste 3604 1500
dlg-control 3604
dlg-click 1
dialog-gone
command 1015
dlg-set-text 3604 121
EOF
)
assert_eq "999 0 999" "$(texts_of 3604 "$out")" "width typed with four digits, then - down to 0, then pasted as 1500"
assert_eq 999 "$(field "$settings" 11 5)" "width of column 4 written after pasting 1500"

# --- The logo: chosen by a double-click on its box, cleared by a right double-click -------
on_dialog <<EOF >/dev/null
mouse double 400 140
file-dialog "$data_windows\\logo club.bmp"
EOF
assert_eq "200 40 160" "$(pixel_at display-logo 360 130)" "logo in the preview"
drv mouse double 400 140 --button right "${dialog[@]}"
assert_eq "255 255 255" "$(pixel_at display-logo-cleared 360 130)" "preview after clearing the logo"

# --- Colour and font choosers ---------------------------------------------------------------
board_before=$(pixel_at display-board-before 60 560 --board)
assert_eq "$(field "$settings" 10 3)" "$(awk '{print $3 * 65536 + $2 * 256 + $1}' <<<"$board_before")" \
  "board background before the change"
on_dialog <<'EOF' >/dev/null
mouse double 220 155
color-dialog ok --rgb 10,120,200
EOF
assert_eq "10 120 200" "$(pixel_at display-colour 220 155)" "board background swatch"
# A size outside a box's limits is refused by the chooser with a box (the
# title: 25 points at most).
refuse_font_size() {
  drv mouse double "$1" "$2" "${dialog[@]}"
  drv font-dialog ok --size "$3" >/dev/null 2>&1 && e2e_fail "the font at ($1, $2) took $3 points"
  drv batch <<'EOF' >/dev/null || e2e_fail "no box refusing $3 points, or the chooser did not cancel"
answer ok
font-dialog cancel
EOF
}
refuse_font_size 300 225 30
column_height=$(field "$settings" 4 8)
on_dialog <<'EOF' >/dev/null
mouse double 350 480
font-dialog ok --size 40
dlg-click 1
dialog-gone
EOF
assert_eq "|13137930|121" "$(field "$settings" 2 1)|$(field "$settings" 10 3)|$(field "$settings" 11 5)" \
  "logo path, board background and width of column 4 written"
[[ $(field "$settings" 4 8) != "$column_height" && $(field "$settings" 4 8) == -* ]] ||
  e2e_fail "column 4's font height: $(field "$settings" 4 8), was $column_height"
# The board is painted again in the new colour.
assert_eq "10 120 200" "$(pixel_at display-board-after-ok 60 560 --board)" "board background after OK"
mkdir -p "$BRENVIK_BUILD_DIR/artifacts"
cp "$E2E_OUT/display-board-after-ok.png" "$BRENVIK_BUILD_DIR/artifacts/"

# --- A .scrn2 look loaded, saved again, then OK ------------------------------------------
cp "$settings" "$look"
set_field "$look" 11 1 70
set_field "$look" 11 2 210
out=$(on_dialog <<EOF
command 1015
dlg-select 3603 3
dlg-click 3607
file-dialog "$data_windows\\soiree.scrn2"
dlg-items 3603
dlg-control 3604
dlg-click 3608
file-dialog "$data_windows\\copie soir"
dlg-click 1
dialog-gone
EOF
)
# The first column's own width, not a 0 that would become its width.
assert_eq "0|70" "$(selections "$out")|$(texts_of 3604 "$out")" "column and width shown after loading"
cmp -s "$look" "$E2E_DATA_DIR/copie soir.scrn2" || e2e_fail "the saved copy differs from the loaded look"
cmp -s "$look" "$settings" || e2e_fail "OK after loading did not write the loaded look"
quit_program
cmp -s "$look" "$settings" || e2e_fail "the exit changed the settings written by the dialog"

# --- A settings file cut after line 10 (a power cut while the exit rewrote it) ------------
# The board takes lines 1 to 10 (the look's colours: no black on black) and
# no box says the file is missing; the file, not read whole, is not
# overwritten before the dialog; what the dialog saves is kept at the exit.
head -n 10 "$look" >"$settings"
cp "$settings" "$E2E_TMP/cut"
display_error="Erreur: impossible d'ouvrir le fichier Réglage Affichage"
reported_missing=""
e2e_start_program fr
for _ in $(seq 1 15); do
  box=$(drv msgbox --timeout 30) || e2e_fail "the start ended before the printing warning"
  [[ $(e2e_field text "$box") != "$display_error" ]] || reported_missing=yes
  drv answer ok >/dev/null || e2e_fail "cannot answer a start-up box"
  [[ $(e2e_field caption "$box") == "$(printing_warning_caption fr)" ]] && break
done
assert_eq "10 120 200" "$(pixel_at display-board-cut-file 60 560 --board)" "board background from line 10"
window_colour=$(field "$look" 10 1)
assert_eq "$((window_colour & 255)) $((window_colour >> 8 & 255)) $((window_colour >> 16 & 255))" \
  "$(e2e_pixels "$E2E_OUT/display-board-cut-file.png" 2 2 1 1 | xargs)" "window background from line 10"
[[ -z $reported_missing ]] || e2e_fail "a cut settings file was reported missing"
drv command 1015
drv no-msgbox --for 2 || e2e_fail "a box for the cut settings file"
cmp -s "$E2E_TMP/cut" "$settings" || e2e_fail "the file read in part was overwritten before the dialog"
on_dialog <<EOF >/dev/null
dlg-click 3607
file-dialog "$data_windows\\soiree.scrn2"
dlg-click 1
dialog-gone
EOF
cmp -s "$look" "$settings" || e2e_fail "OK did not write the loaded look over the cut file"
rm "$settings"
quit_program
cmp -s "$look" "$settings" || e2e_fail "the exit did not write the settings back"
