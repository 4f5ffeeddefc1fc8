#!/usr/bin/env bash
# The categories, clubs and riders dialogs, opened from the Database menu:
# adding with the refusals, the sorted list and the selection, editing a
# record, export and import copies, the rider's photo, and the database file
# that Ok writes (Echap writes nothing).
here=$(dirname "$0")
source "$here/lib.sh"
source "$here/program_helpers.sh"
set_language fr

e2e_setup
data=$E2E_DATA_DIR
crlf_lines "$(printf 'Cadets\t12-14 ans\t')" "$(printf 'V\xe9t\xe9rans\t\t')" >"$data/BaseDonnéesCategories.bd"
crlf_lines "$(printf 'MCV\tMoto Club du Val\t\t\t\t\tFrance\t\t\t')" >"$data/BaseDonnéesClubs.bd"
# DUPONT's club is no longer in the clubs database; élodie has a photo of
# 100 x 50 pixels, half red and half blue.
convert -size 50x50 xc:red -size 50x50 xc:blue +append BMP3:"$data/photo.bmp"
crlf_lines "$(printf 'DUPONT\t\t\t\t\tFrance\t\t\t\t\tAncien\t12\tCadets\t111111\t\t')" \
  "$(printf '\xe9lodie\t\t\t\t\tFrance\t\t\t\t\tMCV\t5\tCadets\t222222\tphoto.bmp\t')" \
  >"$data/BaseDonnéesPilotes.bd"
start_to_main_window fr

categories=(--dialog "Base de données Catégories")
clubs=(--dialog "Base de données Clubs")
riders=(--dialog "Base de données Pilotes")

# The items of a list as "selected|item1|item2...".
items() {
  local out
  out=$(drv dlg-items "$@") || e2e_fail "no list $1"
  { e2e_field selected "$out"; grep '^item=' <<<"$out" | cut -d= -f2-; } | paste -sd '|'
}
text_of() { control_state "$(drv dlg-control "$@")" "$1" text; }
# Types a key into the new key field and presses Add.
add_key() { printf 'dlg-set-text %s %q\ndlg-click %s\n' "$2" "$3" "$1"; }

# --- Categories: refusals, sorted insertion, Echap, then Ok ---------------------------------
drv command 1006
assert_eq "0|Cadets|Vétérans" "$(items 2104 "${categories[@]}")" "categories as read"
assert_eq "12-14 ans" "$(text_of 2107 "${categories[@]}")" "description of Cadets"
{ add_key 2101 2105 ""; add_key 2101 2105 " Open"; add_key 2101 2105 "Cadets"; } |
  drv batch "${categories[@]}"
assert_eq "0|Cadets|Vétérans" "$(items 2104 "${categories[@]}")" "refused keys"
add_key 2101 2105 Open | drv batch "${categories[@]}"
assert_eq "1|Cadets|Open|Vétérans" "$(items 2104 "${categories[@]}")" "Open added"
assert_eq "-1|2" "$(items 2103 "${categories[@]}")" "number of Open"
assert_eq "Open" "$(text_of 2106 "${categories[@]}")" "selected key"
sums=$(data_folder_sums)
drv dlg-click 2 "${categories[@]}"
dialog_closed "${categories[@]}"
assert_same_text "$sums" "$(data_folder_sums)" "data folder after Echap of the categories"

drv command 1006
{ add_key 2101 2105 Open; echo "dlg-set-text 2107 'Toutes cylindrées'"; add_key 2101 2105 open; } |
  drv batch "${categories[@]}"
assert_eq "1|Cadets|open|Open|Vétérans" "$(items 2104 "${categories[@]}")" "open beside Open"
# Delete the selected "open" while a key waits: it is added.
drv batch "${categories[@]}" <<'EOF'
dlg-set-text 2105 Seniors
dlg-click 2102
EOF
assert_eq "2|Cadets|Open|Seniors|Vétérans" "$(items 2104 "${categories[@]}")" "after Delete with a waiting key"
drv dlg-click 1 "${categories[@]}"
dialog_closed "${categories[@]}"
assert_same_text "$(printf 'Cadets\t12-14 ans\t\r\nOpen\tToutes cylindr\xe9es\t\r\nSeniors\t\t\r\nV\xe9t\xe9rans\t\t\r')" \
  "$(cat "$data/BaseDonnéesCategories.bd")" "categories file"

# --- Clubs: a country, export to a copy, import of a copy --------------------------------------
drv command 1007
assert_eq "France" "$(text_of 2212 "${clubs[@]}")" "country of MCV"
{ add_key 2201 2205 MCE; echo "dlg-set-text 2207 'Moto Club Ernée'"; echo "dlg-select 2212 --text Belgique"; } |
  drv batch "${clubs[@]}"
assert_eq "0|MCE|MCV" "$(items 2204 "${clubs[@]}")" "clubs after Add"
drv dlg-click 2216 "${clubs[@]}"
drv file-dialog "$E2E_TMP/saison" || e2e_fail "no export chooser"
# The chooser closed, the program writes the copy: read it once the dialog
# answers again.
drv dlg-control 2204 "${clubs[@]}" >/dev/null
assert_same_text "$(printf 'MCE\tMoto Club Ern\xe9e\t\t\t\t\tBelgique\t\t\t\r\nMCV\tMoto Club du Val\t\t\t\t\tFrance\t\t\t\r')" \
  "$(cat "$E2E_TMP/saison.bdc1")" "exported copy"
drv dlg-click 2 "${clubs[@]}"
dialog_closed "${clubs[@]}"

# A copy in its own order replaces the list; Echap keeps the database.
crlf_lines "$(printf 'ZZ\t\t\t\t\t\t\t\t\t')" "$(printf 'AA\t\t\t\t\t\t\t\t\t')" >"$E2E_TMP/copie.bdc1"
sums=$(data_folder_sums)
drv command 1007
drv dlg-click 2215 "${clubs[@]}"
drv file-dialog "$E2E_TMP/copie.bdc1" || e2e_fail "no import chooser"
assert_eq "0|ZZ|AA" "$(items 2204 "${clubs[@]}")" "imported copy in its order"
drv dlg-click 2 "${clubs[@]}"
dialog_closed "${clubs[@]}"
assert_same_text "$sums" "$(data_folder_sums)" "data folder after import and Echap"

# --- Riders: refusals, transponder, removed club, photo, then Ok --------------------------------
drv command 1008
assert_eq "0|DUPONT|élodie" "$(items 2304 "${riders[@]}")" "riders as read"
assert_eq "-1|MCV" "$(items 2316 "${riders[@]}")" "DUPONT's removed club shows no club"
{ for name in Dupont "(NA)" "Ma Course12" " X"; do add_key 2301 2305 "$name"; done; } |
  drv batch "${riders[@]}"
assert_eq "0|DUPONT|élodie" "$(items 2304 "${riders[@]}")" "refused names"
{ add_key 2301 2305 "(na)"; add_key 2301 2305 "Élodie"; } | drv batch "${riders[@]}"
assert_eq "2|(na)|DUPONT|Élodie|élodie" "$(items 2304 "${riders[@]}")" "(na) and Élodie added"

# DUPONT: a short transponder keeps the old one, six digits replace it.
drv batch "${riders[@]}" <<'EOF'
dlg-select 2304 --text DUPONT
dlg-set-text 2319 12345
EOF
assert_eq "12345" "$(text_of 2319 "${riders[@]}")" "transponder field"
drv batch "${riders[@]}" <<'EOF'
dlg-select 2304 --text Élodie
dlg-select 2304 --text DUPONT
EOF
assert_eq "111111" "$(text_of 2319 "${riders[@]}")" "transponder kept for 12345"
drv dlg-set-text 2319 654321 "${riders[@]}"
# A paste is read whole: seven digits are no transponder (not their first
# six), and the stored one stays; blanks around six digits are dropped.
drv dlg-paste 2319 1234567 "${riders[@]}"
assert_eq "1234567" "$(text_of 2319 "${riders[@]}")" "transponder field after pasting seven digits"

# A rider whose name and town come from two spreadsheet cells pasted together,
# a TAB between them: each TAB is stored as a blank.
drv batch "${riders[@]}" <<'EOF'
dlg-set-text 2305 'Pilote\tCollé'
dlg-click 2301
dlg-set-text 2310 'Ville\tNord'
dlg-set-text 2317 21
dlg-paste 2319 " 777777 "
EOF
assert_eq "Pilote Collé" "$(text_of 2306 "${riders[@]}")" "pasted name as selected"

# élodie's photo is painted stretched into its area of 217 x 148 pixels.
drv dlg-select 2304 --text élodie "${riders[@]}"
shot=$(drv window-shot "${riders[@]}") || e2e_fail "cannot shoot the riders dialog"
client=$(e2e_field client "$shot")
e2e_screenshot riders-photo
IFS='x+' read -r _ _ cx cy <<<"$client"
# The bounding box (x,y,w,h in client pixels) and the count of the photo's
# pixels, red, blue or blended at their border, in the dialog's top right.
photo_box() {
  e2e_pixels "$E2E_OUT/riders-photo.png" $((cx + 500)) $((cy + 10)) 300 190 | awk '
    ($1 > 150 || $3 > 150) && $2 < 80 {
      x = (NR - 1) % 300 + 500; y = int((NR - 1) / 300) + 10; n++
      if (n == 1 || x < x0) x0 = x; if (x > x1) x1 = x
      if (n == 1 || y < y0) y0 = y; if (y > y1) y1 = y
    }
    END { if (n) print x0 "," y0 "," x1 - x0 + 1 "," y1 - y0 + 1 " " n; else print "none" }'
}
assert_eq "541,31,217,148 $((217 * 148))" "$(photo_box)" "photo stretched into its area"
# A right double-click clears it; outside the area a double-click does nothing.
drv mouse double 600 190 --button right "${riders[@]}"
e2e_screenshot riders-photo
assert_eq "541,31,217,148 $((217 * 148))" "$(photo_box)" "photo after a double-click outside its area"
drv mouse double 600 100 --button right "${riders[@]}"
e2e_screenshot riders-photo
assert_eq "none" "$(photo_box)" "photo cleared"
# A left double-click picks DUPONT's photo in the file chooser.
drv dlg-select 2304 --text DUPONT "${riders[@]}"
cp "$data/photo.bmp" "$E2E_TMP/dupont.bmp"
drv mouse double 600 100 "${riders[@]}"
drv file-dialog "$E2E_TMP/dupont.bmp" || e2e_fail "no photo chooser"
photo_path=$(printf '%s' "Z:$E2E_TMP/dupont.bmp" | tr / '\\')
drv dlg-click 1 "${riders[@]}"
dialog_closed "${riders[@]}"
assert_same_text "$(printf '%s\r\n' \
  "$(printf '(na)\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t')" \
  "$(printf 'DUPONT\t\t\t\t\tFrance\t\t\t\t\t\t12\tCadets\t654321\t%s\t' "$photo_path")" \
  "$(printf 'Pilote Coll\xe9\t\t\t\tVille Nord\t\t\t\t\t\t\t21\t\t777777\t\t')" \
  "$(printf '\xc9lodie\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t')" \
  "$(printf '\xe9lodie\t\t\t\t\tFrance\t\t\t\t\tMCV\t5\tCadets\t222222\t\t')")" \
  "$(cat "$data/BaseDonnéesPilotes.bd")" "riders file"

# Read back: every field of the pasted rider in its place.
drv command 1008
drv dlg-select 2304 --text "Pilote Collé" "${riders[@]}"
fields=$(drv dlg-control 2306 2310 2317 2319 "${riders[@]}")
assert_eq "Pilote Collé|Ville Nord|21|777777" \
  "$(for id in 2306 2310 2317 2319; do control_state "$fields" $id text; done | paste -sd '|')" \
  "the pasted rider read back"
drv dlg-click 2 "${riders[@]}"
dialog_closed "${riders[@]}"

# --- Riders: "élodie" added beside "Élodie" is a record of her own ------------------------------
# Once élodie is deleted, Élodie alone is left; added again, élodie is the one
# selected, so the bike number typed next is hers and Élodie keeps her own.
drv command 1008
drv batch "${riders[@]}" <<'EOF2'
dlg-select 2304 --text élodie
dlg-click 2302
dlg-select 2304 --text Élodie
dlg-set-text 2317 7
dlg-set-text 2305 élodie
dlg-click 2301
EOF2
assert_eq "4|(na)|DUPONT|Pilote Collé|Élodie|élodie" "$(items 2304 "${riders[@]}")" "élodie added beside Élodie"
assert_eq "élodie" "$(text_of 2306 "${riders[@]}")" "selected rider after Add"
drv dlg-set-text 2317 42 "${riders[@]}"

# --- A riders file that cannot be written keeps the dialog open with its edits -----------------
# The file's name taken by a folder: Ok shows the box and the dialog stays,
# so Ok once more, the name free again, writes the edits.
mv "$data/BaseDonnéesPilotes.bd" "$E2E_TMP/riders-aside.bd"
mkdir "$data/BaseDonnéesPilotes.bd"
drv dlg-click 1 "${riders[@]}"
drv answer ok --timeout 20 --expect-caption Erreur --expect-icon none --expect-buttons ok \
  --expect-text "Erreur: impossible d'ouvrir la base de données Pilotes" >/dev/null ||
  e2e_fail "no box for the riders file that cannot be written"
# Once the program has handled what followed the box, the dialog is still there.
drv send-command 1 >/dev/null
drv dialog "${riders[@]}" >/dev/null || e2e_fail "the riders dialog closed after a failed write"
assert_eq "4|(na)|DUPONT|Pilote Collé|Élodie|élodie" "$(items 2304 "${riders[@]}")" "riders kept after the failed write"
assert_eq "42" "$(text_of 2317 "${riders[@]}")" "bike number kept after the failed write"
rmdir "$data/BaseDonnéesPilotes.bd"
drv dlg-click 1 "${riders[@]}"
dialog_closed "${riders[@]}"
assert_same_text "$(printf '%s\r\n' \
  "$(printf '\xc9lodie\t\t\t\t\t\t\t\t\t\t\t7\t\t\t\t')" \
  "$(printf '\xe9lodie\t\t\t\t\t\t\t\t\t\t\t42\t\t\t\t')")" \
  "$(grep -a 'lodie' "$data/BaseDonnéesPilotes.bd")" "Élodie and élodie in the riders file"
