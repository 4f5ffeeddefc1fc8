#!/usr/bin/env bash
# e2e-per-language
# The main window at start. On a 1600x900 screen its controls stand where the
# design grid puts them, in creation order, with their classes, styles,
# captions (and the widths that differ between the builds) and start state.
# Its menu bar as the program builds it, read inside its process: menus and
# items in order with separators, item states at start, and the item pictures
# at the sizes of the program's bitmap resources. The bitmaps are the same in
# every build: their list is read from the French one, whose screenshot shows
# the lamp pictures on the Start and Stop buttons.
here=$(dirname "$0")
source "$here/lib.sh"
source "$here/program_helpers.sh"
set_language "${1:-}"

W=$E2E_SCREEN_WIDTH
H=$E2E_SCREEN_HEIGHT
c=$((720 * W / 1600)) # left edge of the transponder group

# Sizes that differ between the builds.
group_width=$(pick "330|350|330")
chips_width=$(pick "105|130|130")
confirm_x=$((c + $(pick "350|360|360")))
confirm_width=$(pick "165|155|145")
status_width=$(pick "110|150|130")

# id|class|x|y|width|height|added style|visible|check|caption fr|es|en
# check: the BM_GETCHECK state of buttons, - for the others.
rows=(
  "1101|BUTTON|$((45 * W / 100 - 100))|$((40 * H / 900))|80|$((H / 20))|BS_BITMAP|1|0|Départ|Partida|Start"
  "1104|EDIT|$((45 * W / 100 - 95))|$((86 * H / 900))|70|$((H / 45))|ES_READONLY ES_CENTER|1|-|Départ|Partida|Start"
  "1102|BUTTON|$((45 * W / 100))|$((40 * H / 900))|80|$((H / 20))|BS_BITMAP|1|0|Arrêt|Parada|Stop"
  "1105|EDIT|$((45 * W / 100 + 5))|$((86 * H / 900))|70|$((H / 45))|ES_READONLY ES_CENTER|1|-|Arrêt|Parada|Stop"
  "1103|BUTTON|$((45 * W / 100 + 100))|$((40 * H / 900))|80|$((H / 20))|BS_BITMAP|1|0|Effacer|Borrar|Clear"
  "1106|EDIT|$((45 * W / 100 + 105))|$((86 * H / 900))|70|$((H / 45))|ES_READONLY ES_CENTER|1|-|Effacer|Borrar|Clear"
  "1604|BUTTON|$((c + 200))|$((700 * H / 900))|$group_width|$((85 * H / 900))|BS_GROUPBOX|1|0|Mode transpondeurs|Modo de transponder|Transponders mode"
  "1201|BUTTON|$((c + 205))|$((727 * H / 900))|$chips_width|$((H / 45))|WS_GROUP BS_AUTORADIOBUTTON|1|1|Puces perso|Chip personal|Personal chips"
  "1205|BUTTON|$confirm_x|$((727 * H / 900))|$confirm_width|$((23 * H / 900))|BS_AUTOCHECKBOX|1|0|MessageBox Rattrap.|MessageBox Vueltas|MessageBox Laps"
  "1202|BUTTON|$((c + 205))|$((760 * H / 900))|105|$((H / 45))|BS_AUTORADIOBUTTON|1|0|Mixte (scan)|Mixto(búsq.)|Mixed (scan)"
  "1203|BUTTON|$((c + 320))|$((757 * H / 900))|60|$((23 * H / 900))|WS_TABSTOP BS_PUSHLIKE BS_AUTOCHECKBOX|0|0|Scan|Activar|Scan"
  "1204|EDIT|$((c + 390))|$((757 * H / 900))|$status_width|$((23 * H / 900))|ES_READONLY|0|-| Off| Off| Off"
  "1602|BUTTON|$((45 * W / 1600))|$((710 * H / 900))|$((440 * W / 1600))|$((H / 12))|BS_GROUPBOX|1|0|Durée course / Horloge|Duración de carrera / Reloj|Race duration / Clock"
  "1603|BUTTON|$((560 * W / 1600))|$((710 * H / 900))|100|$((H / 12))|BS_GROUPBOX|1|0|Décompte|Cuanta atrás|Countdown"
  "0|BUTTON|$((W / 2 - 525 * W / 1600))|$((606 * H / 900))|$((1050 * W / 1600))|$((70 * H / 900))|BS_GROUPBOX|1|0|||"
)
lap_x() { # x(k) of the lap buttons
  local k=$1
  if ((k <= 11)); then echo $((W / 2 - (11 - k) * 50 * W / 1600)); else echo $((W / 2 + (k - 11) * 50 * W / 1600)); fi
}
for sign in + -; do
  for k in $(seq 1 20); do
    if [[ $sign == + ]]; then id=$((1500 + k)) y=$((625 * H / 900)); else id=$((1530 + k)) y=$((650 * H / 900)); fi
    rows+=("$id|BUTTON|$(lap_x "$k")|$y|$((W / 40))|$((H / 50))|BS_PUSHBUTTON|1|0|$k$sign|$k$sign|$k$sign")
  done
done
rows+=("4101|BUTTON|$((W - 80))|$((H / 30))|40|40|BS_BITMAP|1|0|Résultats|Resultados|Results")
# The board's scroll bar, made hidden after the controls: x 10, from the
# results grid's top (145) to the board frame's bottom (610), W/80 wide.
rows+=("0|SCROLLBAR|10|$((145 * H / 900))|$((W / 80))|$((610 * H / 900 - 145 * H / 900))|SBS_VERT|0|-|||")

declare -A STYLE_BITS=(
  [WS_CHILD]=0x40000000 [WS_VISIBLE]=0x10000000 [WS_GROUP]=0x20000 [WS_TABSTOP]=0x10000
  [BS_PUSHBUTTON]=0 [BS_AUTOCHECKBOX]=3 [BS_GROUPBOX]=7 [BS_AUTORADIOBUTTON]=9
  [BS_BITMAP]=0x80 [BS_PUSHLIKE]=0x1000 [ES_CENTER]=1 [ES_READONLY]=0x800 [SBS_VERT]=1
)
# Bits compared exactly, by class. WS_TABSTOP is only required where asked:
# checking a radio button sets it. An edit control drops WS_BORDER from its
# style and draws the border itself, so 1204's border is not visible here.
declare -A STYLE_MASK=(
  [BUTTON]=$((0x40000000 | 0x10000000 | 0x20000 | 0xF | 0x80 | 0x1000))
  [EDIT]=$((0x40000000 | 0x10000000 | 0x3 | 0x800))
  [SCROLLBAR]=$((0x40000000 | 0x10000000 | 0x1))
)

e2e_setup
start_without_decoder

# One driver run for the window, its controls and its menus.
state=$(printf 'window-state\ncontrols\nmenus\n' | drv batch) || e2e_fail "cannot read the main window"
assert_eq "${W}x${H}" "$(e2e_field screen "$state")" "screen size"
IFS=, read -r origin_x origin_y <<<"$(e2e_field client_origin "$state")"

expected=""
declare -A expected_style required_bits
for row in "${rows[@]}"; do
  IFS='|' read -r id class x y w h added visible check t1 t2 t3 <<<"$row"
  text=$(pick "$t1|$t2|$t3")
  expected+="id=$id class=$class rect=$x,$y,$((x + w)),$((y + h)) visible=$visible enabled=1 check=$check text=$text"$'\n'
  bits=${STYLE_BITS[WS_CHILD]}
  ((visible)) && bits=$((bits | STYLE_BITS[WS_VISIBLE]))
  for name in $added; do
    if [[ $name == WS_TABSTOP ]]; then
      required_bits[$id-$class]=${STYLE_BITS[WS_TABSTOP]}
    else
      bits=$((bits | STYLE_BITS[$name]))
    fi
  done
  expected_style[$id-$class]=$bits
done

actual=""
style_problems=""
line_pattern='^id=(-?[0-9]+) class=([^ ]+) rect=([^ ]+) visible=([01]) enabled=([01]) style=(0x[0-9a-f]+) check=([^ ]+) text=(.*)$'
while IFS= read -r line; do
  [[ $line =~ $line_pattern ]] || e2e_fail "unreadable driver line: $line"
  id=${BASH_REMATCH[1]} class=${BASH_REMATCH[2]^^} style=${BASH_REMATCH[6]}
  actual+="id=$id class=$class rect=${BASH_REMATCH[3]} visible=${BASH_REMATCH[4]} enabled=${BASH_REMATCH[5]} check=${BASH_REMATCH[7]} text=${BASH_REMATCH[8]}"$'\n'
  want=${expected_style[$id-$class]:-}
  [[ -n $want ]] || continue
  mask=${STYLE_MASK[$class]}
  required=${required_bits[$id-$class]:-0}
  if (((style & mask) != want || (style & required) != required)); then
    style_problems+="control $id ($class): style $style, expected $(printf '0x%08x' "$want") in the bits $(printf '0x%08x' "$mask")"
    ((required)) && style_problems+=" and $(printf '0x%08x' "$required")"
    style_problems+=$'\n'
  fi
done <<<"$(grep '^id=' <<<"$state")"
assert_same_text "${expected%$'\n'}" "${actual%$'\n'}" "child controls (creation order, rectangles in client coordinates)"
[[ -z $style_problems ]] || e2e_fail "styles differ:"$'\n'"$style_problems"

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
if [[ $E2E_LANG == fr ]]; then
  actual_bitmaps=""
  while read -r word id shape; do
    [[ $word == bitmap && -n ${bitmap_size[$id]:-} ]] && actual_bitmaps+="bitmap $id $shape"$'\n'
  done <<<"$(drv resources "$(e2e_program_exe "$E2E_LANG")")"
  assert_same_text "$expected_bitmaps" "$actual_bitmaps" "bitmap resources (id, size, bits per pixel)"
fi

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
  item_state=enabled
  [[ $grayed_at_start == *" $first "* ]] && item_state=grayed
  pictures="none none"
  # Every item with a picture shows bitmap 2 when checked.
  [[ $second != - ]] && pictures="${bitmap_size[$second]} ${bitmap_size[2]}"
  expected_menus+="item $first $item_state unchecked $pictures $(pick "$t1|$t2|$t3")"$'\n'
done
# Bitmaps loaded as device bitmaps report the screen's depth: compare sizes only.
actual_menus=$(grep -E '^(menu |separator|item |submenu |end submenu)' <<<"$state" | sed -E 's/ ([0-9]+x[0-9]+)x[0-9]+/ \1/g')
assert_same_text "${expected_menus%$'\n'}" "$actual_menus" "menu bar"

# --- Screenshot -------------------------------------------------------------------
[[ $E2E_LANG == fr ]] || exit 0
e2e_screenshot "layout-$E2E_LANG"
shot=$E2E_OUT/layout-$E2E_LANG.png
# Counts the pixels of a 30x30 square around a point of the client area that
# match an awk condition on r, g, b.
count_pixels() {
  local cx=$1 cy=$2 condition=$3
  e2e_pixels "$shot" $((origin_x + cx - 15)) $((origin_y + cy - 15)) 30 30 |
    awk "{ r = \$1; g = \$2; b = \$3; if ($condition) n++ } END { print n + 0 }"
}
read -r bg_r bg_g bg_b <<<"$(e2e_pixels "$shot" $((origin_x + 5)) $((origin_y + 300)) 1 1)"
for button in "1101|0|green|g > r + 40 && g > b + 40" "1102|0|red|r > g + 40 && r > b + 40"; do
  IFS='|' read -r id _ colour condition <<<"$button"
  IFS='|' read -r _ _ x y w h _ <<<"$(printf '%s\n' "${rows[@]}" | grep "^$id|")"
  cx=$((x + w / 2)) cy=$((y + h / 2))
  lit=$(count_pixels "$cx" "$cy" "$condition")
  ((lit >= 225)) || e2e_fail "button $id: only $lit of 900 pixels at its centre are $colour (lamp picture missing?), see $shot"
  background=$(count_pixels "$cx" "$cy" "r == $bg_r && g == $bg_g && b == $bg_b")
  ((background < 450)) || e2e_fail "button $id: $background of 900 pixels at its centre have the window's background colour, see $shot"
done
