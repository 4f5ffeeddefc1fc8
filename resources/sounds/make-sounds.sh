#!/usr/bin/env bash
# Makes the program's sound files in OUTDIR/sons: seven signals synthesised
# with sox, and the French and English (names ending "GB") announcements
# spoken by espeak-ng. Every file is a short mono 16-bit PCM WAV at 22050 Hz.
#   make-sounds.sh OUTDIR
# A voice file may serve several announcements: its text must suit each
# (the French five-minute and one-minute files serve the countdown and the
# race clock, and so does the English one-minute file).
set -euo pipefail
out=${1:?usage: make-sounds.sh OUTDIR}/sons
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# -R: the same noise every build; -D: no dither. Effect chains open with
# "gain -h" (headroom) and end with "gain -n" (normalise), so nothing clips.
FORMAT=(-R -D -V1 -r 22050 -b 16 -e signed-integer -c 1)

# tone NAME SECONDS SYNTH-ARGS... : one synthesised part in the work folder.
tone() {
  local name=$1 seconds=$2
  shift 2
  sox "${FORMAT[@]}" -n "$work/$name.wav" synth "$seconds" "$@"
}

# signal FILE EFFECTS... -- PARTS... : mixes the parts, then the effects.
signal() {
  local file=$1
  shift
  local effects=()
  while [ "$1" != -- ]; do effects+=("$1"); shift; done
  shift
  local parts=()
  for p in "$@"; do parts+=("$work/$p.wav"); done
  if [ ${#parts[@]} -gt 1 ]; then
    sox "${FORMAT[@]}" -m "${parts[@]}" "$out/$file" gain -h "${effects[@]}" gain -n -1
  else
    sox "${FORMAT[@]}" "${parts[0]}" "$out/$file" gain -h "${effects[@]}" gain -n -1
  fi
}

# Start signal and time-up: a low ship's horn.
tone horn1 2.2 sawtooth 98
tone horn2 2.2 sawtooth 147
tone horn3 2.2 sawtooth 99.5
signal foghorn.wav lowpass 700 fade q 0.08 2.2 0.5 -- horn1 horn2 horn3

# Counted passing: one short high beep.
tone beep 0.12 sine 1760
signal beep1.wav fade q 0.005 0.12 0.02 -- beep

# Personal best: two rising whoops over a cheering crowd.
tone whoop 0.35 sine 550:1400
tone crowd 1.1 pinknoise
sox "${FORMAT[@]}" "$work/whoop.wav" "$work/whoops.wav" fade q 0.02 0.35 0.08 pad 0.05 0.1 repeat 1
sox "${FORMAT[@]}" "$work/crowd.wav" "$work/crowd-band.wav" sinc 500-3000 tremolo 7 70 \
  fade q 0.15 1.1 0.5 vol 0.5
signal youpi.wav -- whoops crowd-band

# Rejected lap, failed transponder test: a harsh low buzz.
tone buzz1 0.45 square 140
tone buzz2 0.45 square 147
signal buzz.wav lowpass 2500 fade q 0.01 0.45 0.04 -- buzz1 buzz2

# The leader has two more laps: three strokes of a bell.
tone bell1 0.7 sine 880
tone bell2 0.7 sine 2200
tone bell3 0.7 sine 3170
sox "${FORMAT[@]}" -m -v 0.55 "$work/bell1.wav" -v 0.28 "$work/bell2.wav" -v 0.17 "$work/bell3.wav" \
  "$work/stroke.wav" fade l 0.002 0.7 0.68
signal cloche.wav repeat 2 -- stroke

# End of race: a two-tone truck horn.
tone truck1 1.8 sawtooth 185
tone truck2 1.8 sawtooth 233
signal truckhorn.wav lowpass 1800 fade q 0.05 1.8 0.25 -- truck1 truck2

# Transponder test steps and Start with a countdown: a short two-note chime
# (the program waits for it, so it stays short).
tone chime1 0.15 sine 1319
tone chime2 0.3 sine 1976
sox "${FORMAT[@]}" "$work/chime1.wav" "$work/chime1f.wav" fade l 0.005 0.15 0.12
sox "${FORMAT[@]}" "$work/chime2.wav" "$work/chime2f.wav" fade l 0.005 0.3 0.28
sox "${FORMAT[@]}" "$work/chime1f.wav" "$work/chime2f.wav" "$work/chime.wav"
signal nokia-sms.wav -- chime

# say VOICE FILE TEXT : one announcement, trimmed of its leading silence.
say() {
  espeak-ng -v "$1" -s 150 -w "$work/voice.wav" "$3"
  sox "${FORMAT[@]}" "$work/voice.wav" "$out/$2" gain -h silence 1 0.01 0.5% reverse silence 1 0.01 0.5% \
    reverse pad 0 0.1 gain -n -1
}

# Countdown: seconds before the start, French, English.
# The French 5 and 1 minute files are also the race clock's calls.
while IFS='|' read -r stem french english; do
  say fr "$stem.wav" "$french"
  say en-gb "${stem}GB.wav" "$english"
done <<'LIST'
60minutes|Départ dans soixante minutes.|Sixty minutes to the start.
30minutes|Départ dans trente minutes.|Thirty minutes to the start.
15minutes|Départ dans quinze minutes.|Fifteen minutes to the start.
5minutes|Cinq minutes.|Five minutes to the start.
2minutes|Départ dans deux minutes.|Two minutes to the start.
1minute|Une minute.|One minute.
30secondes|Trente secondes.|Thirty seconds.
10secondes|Dix secondes.|Ten seconds.
cinq|Cinq.|Five.
quatre|Quatre.|Four.
trois|Trois.|Three.
deux|Deux.|Two.
un|Un.|One.
LIST

# Race clock; in English the five-minute call of the race has its own file.
say fr miCourse.wav "Mi-course."
say en-gb miCourseGB.wav "Half race."
say en-gb 5minutesRaceGB.wav "Five minutes to go."

# A rider's finish, by his place on the starting grid.
for slot in $(seq 1 20); do
  say fr "FinCourseVoiture$slot.wav" "Le pilote de la place $slot a terminé."
  say en-gb "FinCourseVoiture${slot}GB.wav" "The rider of grid place $slot has finished."
done
