#!/usr/bin/env bash
# Sets the loudness of every sound effect to its target, so that a short tap is quieter than
# the answers' sounds and those quieter than the won-level fanfare. Loudness is measured as
# RMS level in dB below full scale (sox's "stat"). Run after tools/make_sounds.py.
#   tools/level_sounds.sh          measure, set, and print each file's level before and after
#   tools/level_sounds.sh --check  measure only; exit status 1 when a file is more than 0.5 dB off
set -euo pipefail
folder="$(cd "$(dirname "$0")/.." && pwd)/resources/Sound"
# file and target RMS level (dBFS): taps, then the long tap, then the answers, then the fanfare
targets=(
  "click2.wav -26" "boton.wav -25" "boton2.wav -25"
  "botonlargo.wav -22"
  "aciertocorto.wav -19" "acierto2.wav -19" "uff.wav -19" "gameover2.wav -19"
  "acierto.wav -15"
)
rms_db() {
  sox "$1" -n stat 2>&1 | awk '/RMS +amplitude/ { if ($3 > 0) printf "%.2f", 20 * log($3) / log(10); else print "-200" }'
}
check_only=0
[ "${1:-}" = "--check" ] && check_only=1
status=0
for entry in "${targets[@]}"; do
  read -r file target <<<"$entry"
  path="$folder/$file"
  before=$(rms_db "$path")
  gain=$(awk -v t="$target" -v b="$before" 'BEGIN { printf "%.2f", t - b }')
  if [ "$check_only" -eq 1 ]; then
    off=$(awk -v g="$gain" 'BEGIN { print (g > 0.5 || g < -0.5) ? 1 : 0 }')
    printf "%-18s %7s dB  target %4s dB\n" "$file" "$before" "$target"
    [ "$off" -eq 0 ] || status=1
    continue
  fi
  # A fresh file beside the old one, then moved over it: an interrupted run leaves no half file.
  sox "$path" "$path.levelled.wav" gain "$gain"
  mv "$path.levelled.wav" "$path"
  printf "%-18s %7s dB -> %7s dB  (gain %s dB)\n" "$file" "$before" "$(rms_db "$path")" "$gain"
done
exit "$status"
