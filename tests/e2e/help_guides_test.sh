#!/usr/bin/env bash
# The two help guides the build made: each opens, its pages turn into
# pictures that hold text (kept as build/artifacts/help-LANG-page-NN.png),
# its text is in its own language with the accents right, and it carries the
# six pictures of the program, none of them blank. In each guide's source
# every bold word is a text the program shows, in the guide's language
# (tests/e2e/guide_bold_words.py).
here=$(dirname "$0")
source "$here/lib.sh"

for lang in fr en; do
  missing=$(python3 "$here/guide_bold_words.py" "$BRENVIK_SOURCE_DIR" "$lang" \
    "$BRENVIK_SOURCE_DIR/resources/guides/guide-$lang.ms") || e2e_fail "cannot read the words of guide-$lang.ms"
  [[ -z $missing ]] || e2e_fail "bold words of guide-$lang.ms that the program does not show:"$'\n'"$missing"
done

guides=$BRENVIK_BUILD_DIR/data-generated/guides
artifacts=$BRENVIK_BUILD_DIR/artifacts
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$artifacts"

# lang | file | titles it must hold (;) | titles of the other language it must not
cases=(
  "fr|HelpMotocrossFR.pdf|Installation et premier démarrage;Le dossier de données;Faire courir une série;Corrections sur le tableau;Le rapport de clôture, les points et l’impression;Quand la liaison du décodeur tombe;Grille de départ;Temps de protection tour;Récupération connexion décodeur KX2|Running a heat"
  "en|HelpMotocrossGB.pdf|Installation and first start;The data folder;Running a heat;Corrections on the board;The closing report, points and printing;When the decoder link drops;Starting grid;Min. lap time;Connection of the decoder KX2 restored|Faire courir une série"
)
for row in "${cases[@]}"; do
  IFS='|' read -r lang file titles foreign <<<"$row"
  pdf=$guides/$file
  [[ -s $pdf ]] || e2e_fail "no $pdf"
  pages=$(pdfinfo "$pdf" | awk '$1 == "Pages:" { print $2 }') || e2e_fail "$file does not open"
  ((pages >= 4)) || e2e_fail "$file has $pages pages"

  # Every page drawn, kept, and holding dark (text) pixels.
  rm -f "$artifacts"/help-"$lang"-page-*.png
  pdftoppm -r 60 -png "$pdf" "$work/$lang" || e2e_fail "pdftoppm cannot draw $file"
  for page in "$work/$lang"-*.png; do
    n=${page##*-}
    n=${n%.png}
    cp "$page" "$artifacts/help-$lang-page-$(printf %02d "$((10#$n))").png"
    dark=$(convert "$page" -threshold 50% -negate -format '%[fx:int(mean*w*h)]' info:)
    ((dark > 500)) || e2e_fail "$file: page $n shows almost nothing ($dark dark pixels)"
  done

  text=$(pdftotext -enc UTF-8 "$pdf" - | tr '\n' ' ' | tr -s ' ')
  IFS=';' read -r -a wanted <<<"$titles"
  for title in "${wanted[@]}"; do
    [[ $text == *"$title"* ]] || e2e_fail "$file lacks \"$title\""
  done
  [[ $text != *"$foreign"* ]] || e2e_fail "$file holds \"$foreign\" of the other language"

  # The pictures of the program: six, full size, none of one colour.
  listing=$(pdfimages -list "$pdf" | awk 'NR > 2 && $3 == "image" { print $4, $5 }')
  assert_eq 6 "$(grep -c . <<<"$listing")" "$file: pictures"
  assert_eq 1 "$(grep -c '^1600 900$' <<<"$listing")" "$file: full-screen pictures of the board"
  pdfimages -png "$pdf" "$work/img-$lang" || e2e_fail "pdfimages cannot extract the pictures of $file"
  for img in "$work/img-$lang"-*.png; do
    spread=$(convert "$img" -colorspace gray -format '%[fx:int(1000*standard_deviation)]' info:)
    ((spread > 20)) || e2e_fail "$file: picture $(basename "$img") is nearly one colour"
  done
done
