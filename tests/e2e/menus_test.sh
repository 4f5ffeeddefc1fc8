#!/usr/bin/env bash
# e2e-per-language
# The menu bar as the program builds it, read inside its process: menus and
# items in order with separators, item states at start, and the item pictures
# at the sizes of the program's bitmap resources.
here=$(dirname "$0")
source "$here/lib.sh"
source "$here/program_helpers.sh"
set_language "${1:-}"

e2e_setup
start_to_main_window "$E2E_LANG"

# --- Bitmaps carried by the program ---------------------------------------------
declare -A bitmap_size=(
  [2]=40x39 [3]=40x39 [4]=62x40 [5]=24x24 [6]=20x20 [7]=16x16 [8]=30x30 [9]=30x29 [10]=30x30
  [11]=25x16 [12]=32x27 [13]=30x31 [14]=31x29 [16]=30x32 [17]=35x32 [18]=30x25 [19]=30x30
  [20]=30x30 [21]=32x32
)
expected_bitmaps=""
for id in $(printf '%s\n' "${!bitmap_size[@]}" | sort -n); do
  depth=24
  ((id == 5)) && depth=8
  expected_bitmaps+="bitmap $id ${bitmap_size[$id]}x$depth"$'\n'
done
actual_bitmaps=""
while read -r word id shape; do
  [[ $word == bitmap && -n ${bitmap_size[$id]:-} ]] && actual_bitmaps+="bitmap $id $shape"$'\n'
done <<<"$(drv resources "$(e2e_program_exe "$E2E_LANG")")"
assert_same_text "$expected_bitmaps" "$actual_bitmaps" "bitmap resources (id, size, bits per pixel)"

# --- Menu bar -------------------------------------------------------------------
# Rows: "menu|captions", "sep", or "id|bitmap of the unchecked picture or -|texts".
menu_rows=(
  "menu|Fichier|Archivo|File"
  "1001|5|Nouvelle course|Nueva Carrera|New race"
  "1002|-|Charger une course|Cargar Carrera|Load race"
  sep
  "1003|6|Enregistrer|Guardar|Save"
  "1004|-|Enregistrer sous...|Guardar como...|Save as..."
  sep
  sep
  "1005|7|Quitter|Salir|Quit"
  "menu|Base de données|Base de datos|Database"
  "1006|8|Catégories|Categorías|Categories"
  sep
  "1007|9|Clubs|Clubs|Clubs"
  sep
  "1008|10|Pilotes|Pilotos|Pilots"
  sep
  "menu|Course|Carrera|Race"
  "1009|11|Grille de départ|Grilla de partida|Starting grid"
  sep
  sep
  "1010|12|Durée de course|Duración de carrera|Race duration"
  "1011|13|Options de course|Optiones de carrera|Race options"
  sep
  sep
  "1012|14|Points de course|Puntajes de carrera|Race points"
  "menu|Réglages|Optiones|Settings"
  "1014|16|Sons|Sonidos|Sounds"
  sep
  "1015|17|Affichage|Pantalla|Display"
  sep
  "1016|18|Interface|Comunicationes|Interface"
  sep
  "1017|19|Internet|Internet|Internet"
  "menu|?|?|?"
  "1019|-|Aide|Ayuda|Help"
)
grayed_at_start=" 1003 "
expected_menus=""
for row in "${menu_rows[@]}"; do
  if [[ $row == sep ]]; then
    expected_menus+="separator"$'\n'
    continue
  fi
  IFS='|' read -r first second t1 t2 t3 <<<"$row"
  if [[ $first == menu ]]; then
    expected_menus+="menu $(pick "$second|$t1|$t2")"$'\n'
    continue
  fi
  state=enabled
  [[ $grayed_at_start == *" $first "* ]] && state=grayed
  pictures="none none"
  # Every item with a picture shows bitmap 2 when checked.
  [[ $second != - ]] && pictures="${bitmap_size[$second]} ${bitmap_size[2]}"
  expected_menus+="item $first $state unchecked $pictures $(pick "$t1|$t2|$t3")"$'\n'
done
# Bitmaps loaded as device bitmaps report the screen's depth: compare sizes only.
actual_menus=$(drv menus | sed -E 's/ ([0-9]+x[0-9]+)x[0-9]+/ \1/g')
assert_same_text "${expected_menus%$'\n'}" "$actual_menus" "menu bar"
