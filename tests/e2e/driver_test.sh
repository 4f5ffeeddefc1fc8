#!/usr/bin/env bash
# The driver's hands on dialogs, the mouse, keys, scroll bars, pop-up menus
# and the common dialogs, checked against tools/driver/fixture.exe: a small
# program with such windows that logs every message it gets.
here=$(dirname "$0")
source "$here/lib.sh"

e2e_setup
# In the logs folder: a failed test keeps it.
log=$E2E_TMP/logs/fixture.log
printout=$E2E_TMP/printout.ps
dialog=(--dialog "Réglages fixture")

fx() { drv "$@" --class DriverFixture; }
# Commands of standard input, one driver run.
fx_batch() { drv batch "$@" --class DriverFixture; }
# What the fixture logged since the last mark, without the mouse moves: Wine
# adds moves of its own around every cursor move (see real_input.cpp).
mark() { log_lines=$(wc -l <"$log"); }
since_mark() { tail -n +$((log_lines + 1)) "$log"; }
logged() { since_mark | grep -v ' mousemove ' || true; }
moves() { since_mark | grep ' mousemove ' || true; }
# The driver must refuse: exit 1, with a reason that says $1.
refused() {
  local reason=$1 status=0 message
  shift
  message=$(fx "$@" 2>&1 >/dev/null) || status=$?
  [[ $status == 1 ]] || e2e_fail "driver $*: exit $status instead of a refusal"
  [[ $message == *"$reason"* ]] || e2e_fail "driver $*: the refusal does not say '$reason': $message"
}

drv add-printer "Brenvik test" "$printout" || e2e_fail "cannot add a printer"
e2e_start_exe "$BRENVIK_BUILD_DIR/tools/driver/fixture.exe" "Z:${log//\//\\}"
fx wait-window --visible >/dev/null || e2e_fail "the fixture did not start"

# --- Mouse on the main window -----------------------------------------------------
# Ctrl is seen by GetKeyState, GetAsyncKeyState and MK_CONTROL; the driver
# returns once the program has handled the click (Shift makes it slow).
mark
fx mouse click 200 300 --ctrl --shift
assert_same_text "main lbuttondown 200 300 mkctrl=1 ctrl=1 asyncctrl=1
main slow click done
main lbuttonup 200 300 mkctrl=1 ctrl=1 asyncctrl=1" "$(logged | grep -v keydown)" "Ctrl+Shift click"

# A press in the upper half captures the mouse: the release outside the window
# reaches the fixture. The steps of the way arrive as moves, the last one
# where the button is released. Without capture neither the release outside
# nor the moves outside reach it. The fixture shows the size cursor over the
# right quarter of its window; pointer says where the mouse is.
mark
cursors=$(fx_batch <<'EOF'
drag 300 100 -60 50 --steps 4
drag 300 350 -60 400 --steps 3
mouse move 600 100
cursor
mouse move 100 100
cursor
pointer
EOF
)
assert_same_text $'sizeall\narrow\n100 100' "$cursors" "cursors and the pointer"
assert_same_text "main lbuttondown 300 100 mkctrl=0 ctrl=0 asyncctrl=0
main capture on
main lbuttonup -60 50 mkctrl=0 ctrl=0 asyncctrl=0
main capture lost
main lbuttondown 300 350 mkctrl=0 ctrl=0 asyncctrl=0" "$(logged)" "drags with and without capture"
for step in "210 88" "120 75" "30 63" "-60 50" "180 366" "60 383"; do
  grep -q "^main mousemove $step " <<<"$(moves)" || e2e_fail "drag: no move to $step:"$'\n'"$(moves)"
done
last_move=$(since_mark | grep -B1 ' lbuttonup ' | head -n 1)
[[ $last_move == "main mousemove -60 50 "* ]] || e2e_fail "drag: the last move before the release is $last_move"
grep -q "^main mousemove -60 400 " <<<"$(moves)" && e2e_fail "drag without capture: a move outside reached the window"

# --- Pop-up menu, keys and the scroll bar of the main window ------------------------------
mark
assert_same_text "item 301 enabled unchecked none none Rapport clôture
separator
submenu enabled Modifier résultats
item 302 enabled unchecked none none Activer
item 303 grayed unchecked none none Désactiver
end submenu
item 304 enabled checked none none Exporter" "$(fx_batch <<'EOF'
mouse click 300 300 --button right
popup
popup-choose 302
mouse click 300 300 --button right
EOF
)" "pop-up menu items"
refused "grayed" popup-choose 303
scroll_bar=$(fx_batch <<'EOF'
popup-cancel
key escape ctrl+a
type é7
vscroll linedown
scroll-info
EOF
)
assert_same_text "main rbuttondown 300 300 mkctrl=0 ctrl=0 asyncctrl=0
main rbuttonup 300 300 mkctrl=0 ctrl=0 asyncctrl=0
main popup open
main popup closed
main command 302
main rbuttondown 300 300 mkctrl=0 ctrl=0 asyncctrl=0
main rbuttonup 300 300 mkctrl=0 ctrl=0 asyncctrl=0
main popup open
main popup closed
main keydown vk=27 ctrl=0 shift=0
main char 27
main keydown vk=17 ctrl=1 shift=0
main keydown vk=65 ctrl=1 shift=0
main char 1
main keydown vk=231 ctrl=0 shift=0
main char 233
main keydown vk=231 ctrl=0 shift=0
main char 55
main vscroll code=1 pos=0 bar=1" "$(logged)" "pop-up menu, keys and scroll request"
assert_eq "min=0 max=10 pos=4" "$(grep -E '^(min|max|pos)=' <<<"$scroll_bar" | paste -sd ' ')" "scroll bar"

# --- A modal dialog: reading it -----------------------------------------------------------
info=$(fx_batch "${dialog[@]}" <<'EOF'
command 101
dialog
EOF
)
owner_and_state=$(for key in owner owner_class owner_enabled enabled; do e2e_field "$key" "$info"; done | paste -sd '|')
assert_eq "Fixture principale|DriverFixture|0|1" "$owner_and_state" "dialog owner, owner enabled, dialog enabled"
refused "disabled" mouse click 50 50
read_out=$(fx_batch "${dialog[@]}" <<'EOF'
dlg-controls
dlg-items 202
dlg-items 213
EOF
)
for line in "id=201 class=Edit visible=1 enabled=1 check=- text=12" \
  "id=204 class=Button visible=1 enabled=1 check=1 text=Relief" \
  "id=208 class=Button visible=1 enabled=0 check=0 text=Grisé"; do
  grep -qxF "$line" <<<"$(sed -E 's/ rect=[^ ]+//; s/ style=[^ ]+//' <<<"$read_out")" ||
    e2e_fail "dialog controls: no line '$line' in"$'\n'"$read_out"
done
assert_same_text "count=3
selected=1
item=Ligne
item=Nom pilote
item=Catégorie
count=3
selected=0,2
item=Un
item=Deux
item=Trois" "$(grep -v '^id=' <<<"$read_out")" "combo box, then multiple-selection list"

# --- Filling it ---------------------------------------------------------------------------
# Typed keys obey the field: digits only, three at most. (Wine reports a
# change also for the refused fourth digit: uniq.)
mark
fx_batch "${dialog[@]}" <<'EOF'
dlg-set-text 201 0
answer ok --expect-text "Zéro ?"
dlg-set-text 201 456
type 98a76 --control 201
mouse click --control 207
dlg-check 206 1
dlg-check 205 1
dlg-select 202 --text Catégorie
dlg-select 203 1 --double
key down --control 203
dlg-select 213 1
vscroll thumbposition 3
mouse double 50 250
mouse double 60 255 --button right --ctrl
EOF
refused "disabled" dlg-click 208 "${dialog[@]}"
refused "radio button" dlg-check 205 0 "${dialog[@]}"
assert_same_text "dialog edit change 0
dialog zero 1
dialog edit change 456
dialog edit change 9
dialog edit change 98
dialog edit change 987
dialog clicked 207 check=0
dialog clicked 206 check=1
dialog clicked 205 check=1
dialog combo selchange 2
dialog list 203 selchange 1
dialog list 203 dblclk 1
dialog list 203 selchange 2
dialog list 213 selchange 1
dialog vscroll code=4 pos=3 bar=212
dialog lbuttondown 50 250 mkctrl=0 ctrl=0
dialog lbuttondblclk 50 250 mkctrl=0 ctrl=0
dialog rbuttondblclk 60 255 mkctrl=1 ctrl=1" "$(logged | uniq)" "what the dialog got"

# A wait on a control's text: the status line reads "Plus", CR LF and the
# count of clicks on Plus half a second after each click.
fx dlg-wait-text 215 'Plus\r\n1' "${dialog[@]}"
refused 'expected [Plus\r\n2], got [Plus\r\n1]' dlg-wait-text 215 'Plus\r\n2' --timeout 1 "${dialog[@]}"
fx_batch "${dialog[@]}" <<'EOF'
dlg-click 207
dlg-wait-text 215 'Plus\r\n2' --timeout 5
EOF

# The painted area of the dialog on a shot of its client area.
e2e_window_shot fixture-dialog --client "${dialog[@]}" --class DriverFixture
read -r r g b <<<"$(e2e_pixels "$E2E_OUT/fixture-dialog.png" 50 250 1 1)"
assert_eq "255 0 255" "$r $g $b" "painted colour at client 50,250 of the dialog shot"

# --- Common dialogs and a message box opened by the dialog ---------------------------------
mark
chooser_out=$(fx_batch <<EOF
dlg-click 209 ${dialog[*]@Q}
color-dialog ok --rgb 200,100,50 --add-custom
dlg-click 210 ${dialog[*]@Q}
font-dialog ok --face "Liberation Serif" --style Bold --size 14 --strikeout 1 --underline 0 --color 128,0,0
dlg-click 210 ${dialog[*]@Q}
EOF
)
refused "between 8 and 16" font-dialog ok --size 30
fx_batch <<EOF >/dev/null
answer ok
font-dialog cancel
dlg-click 211 ${dialog[*]@Q}
EOF
chooser_out+=$'\n'$(fx_batch <<EOF
print-dialog ok --copies 2
dlg-click 214 ${dialog[*]@Q}
answer yes --expect-text "Question ?"
EOF
)
assert_same_text "rgb=10,20,30
face=Liberation Sans
style=Regular
size=12
strikeout=0
underline=1
color=0,128,0
printer=Brenvik test
copies=1" "$chooser_out" "the common dialogs at opening"
assert_same_text "dialog clicked 209 check=0
color ok 200 100 50
color custom0 200 100 50
dialog clicked 210 check=0
font ok face=Liberation Serif height=-19 weight=700 italic=0 underline=0 strikeout=1 color=128,0,0
dialog clicked 210 check=0
font cancel
dialog clicked 211 check=0
print ok copies=2 printed=1
dialog clicked 214 check=0
dialog message 6" "$(logged)" "common dialogs"
grep -q "%%Title: Fixture page" "$printout" || e2e_fail "the printer wrote no page to $printout"

# --- Leaving the dialog: Escape, then its frame's close box ------------------------------
mark
fx_batch "${dialog[@]}" <<'EOF'
key escape
command 101
dlg-close
dialog-gone
EOF
assert_same_text "dialog clicked 2 check=0
dialog result 2
main command 101
dialog edit change 12
dialog open
dialog close
dialog result 3" "$(logged)" "closing the dialog"

# --- A batch stops at the first command that fails, with its status --------------------------
status=0
batch_err=$(printf 'scroll-info --bar 999\nclose\n' | fx_batch 2>&1 >/dev/null) || status=$?
assert_eq 1 "$status" "status of a failed batch"
[[ $batch_err == *"batch line 1 failed"* ]] || e2e_fail "the failed batch does not name its line: $batch_err"
fx_batch <<'EOF'
close
wait-exit
EOF
