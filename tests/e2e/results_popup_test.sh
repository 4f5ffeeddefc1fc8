#!/usr/bin/env bash
# e2e-per-language
# The Results button's pop-up menu and what two of its items open, in each
# build, on the race of a fresh start (no rider): the menu at the cursor with
# its texts, the detailed results viewer with its texts and nothing to scroll,
# and the heat text file with this build's header.
here=$(dirname "$0")
source "$here/lib.sh"
source "$here/program_helpers.sh"
start_language_test "${1:-}"

# --- The pop-up at the cursor, then Detailed results: the viewer of a race -------
# without riders, read and closed by Ok. One driver run: Wine takes a while to
# start each.
caption=$(pick "Résultats détaillés|Resultados detallados|Detailed results")
out=$(drv batch <<EOF
mouse click 8 8 --control 4101
popup-rect
popup
popup-choose 4103
$(batch_line dialog --dialog "$caption")
no-msgbox --for 1
$(batch_line dlg-controls --dialog "$caption")
$(batch_line dlg-click 1 --dialog "$caption")
$(batch_line dialog-gone --dialog "$caption")
EOF
) || e2e_fail "the pop-up menu or the detailed results viewer did not work (the driver says which above)"
check_popup_at_cursor "$out"
assert_same_text "$(printf '%s\n' \
  "item 4102 enabled unchecked none none $(pick 'Rapport de course|Reporte de carrera|Race report')" \
  "item 4103 enabled unchecked none none $(pick 'Résultats détaillés|Resultados detallados|Detailed results')" \
  "submenu enabled $(pick 'Modifier résultats|Modificar resultados|Modify results')" \
  "item 4104 enabled unchecked none none $(pick 'Activer|Activar|Activate')" \
  "item 4105 enabled unchecked none none $(pick 'Désactiver|Desactivar|Deactivate')" \
  "end submenu" \
  "item 4106 enabled unchecked none none $(pick 'Sauver série (.txt)|Guardar carrera (.txt)|Save run (.txt)')")" \
  "$(grep -E '^(item|submenu|end submenu)' <<<"$out")" "results pop-up menu"
assert_eq "Kestrune 0" "$(e2e_field owner "$out") $(e2e_field owner_enabled "$out")" \
  "viewer's owner, disabled while it runs"
# id, check state, shown, text of each control.
assert_same_text "$(printf '%s\n' \
  "4302 1 1 $(pick 'temps au tour|tiempo por vuelta|lap time')" \
  "4301 0 1 $(pick 'temps en piste depuis|tiempo total|race time')" \
  "4303 0 1 $(pick 'évolution des positions|seguimiento de posiciones|follow-up of the positions')" \
  "4304 - 0 " \
  "4305 - 0 " \
  "1 0 1 Ok")" \
  "$(grep '^id=' <<<"$out" | sed -E 's/^id=([0-9]+) .* visible=([01]) .* check=([-0-9]+) text=(.*)$/\1 \3 \2 \4/')" \
  "viewer controls"

# --- Save run (.txt): this build's header and the empty line ---------------------
drv batch >/dev/null <<EOF || e2e_fail "cannot save the run from the pop-up menu"
mouse click --control 4101
popup-choose 4106
$(batch_line file-dialog "$E2E_TMP/manche")
EOF
header=$(pick "Place\t#Moto\tNom\tCatégorie\tClub\tTours\tTemps total\t - leader\t - précédent\tDernier tour\tMeilleur\tRemarques|Posición\t#Moto\tPiloto\tCategoría\tClub\tVueltas\tTiempo total\t - al líder\t - al previo\tTiempo vuelta\tMejor vuelta\tNota|Position\t#Bike\tPilot\tCategory\tClub\tLaps\tTotal time\t - leader\t - previous\tLap time\tBest lap\tNote")
printf "$header\\t\\r\\n\\r\\n" | iconv -f UTF-8 -t CP1252 >"$E2E_TMP/expected.txt"
for _ in $(seq 1 50); do
  [[ -s $E2E_TMP/manche.txt ]] && break
  sleep 0.1
done
cmp "$E2E_TMP/expected.txt" "$E2E_TMP/manche.txt" ||
  e2e_fail "heat text file: $(od -c "$E2E_TMP/manche.txt" | head -5)"
drv no-msgbox --for 1 || e2e_fail "a box showed after saving"
