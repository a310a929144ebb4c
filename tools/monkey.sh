#!/usr/bin/env bash
# The monkey across restarts: plays INPUTS random inputs from SEED, starting the game again
# (with the progress it saved) whenever it ends, until all are played.
#   tools/monkey.sh INPUTS SEED [--visit SCREEN]... [GAME OPTIONS...]
#   e.g. tools/monkey.sh 100000 7 --lang es
# GAME (environment) is the binary, build/kana-cards by default. Fails on the first run that
# fails: a crash, a sanitizer report, or a scene whose node count ran away; and at the end when
# a SCREEN named by --visit (a layer's class, as the summary names them) was never shown.
set -euo pipefail
if [ $# -lt 2 ] || ! [[ $1 =~ ^[0-9]+$ && $2 =~ ^[0-9]+$ ]]; then
  echo "usage: tools/monkey.sh INPUTS SEED [--visit SCREEN]... [GAME OPTIONS...]" >&2
  exit 2
fi
inputs=$1 seed=$2
shift 2
visit=()
while [ $# -ge 2 ] && [ "$1" = --visit ]; do
  visit+=("$2")
  shift 2
done
game=${GAME:-$(dirname "$0")/../build/kana-cards}
data=$(mktemp -d)
log=$(mktemp)
trap 'rm -rf "$data" "$log"' EXIT
played=0 runs=0 most=0
declare -A screens=()
while [ "$played" -lt "$inputs" ]; do
  if ! "$game" --headless --data-dir "$data" --monkey $((inputs - played)) --seed $((seed * 10000 + runs)) "$@" \
      >"$log" 2>"$log.err"; then
    echo "monkey: run $runs (seed $((seed * 10000 + runs))) failed after $played inputs" >&2
    tail -40 "$log.err" >&2
    cat "$log" >&2
    rm -f "$log.err"
    exit 1
  fi
  summary=$(grep '^monkey: played' "$log")
  count=$(sed -E 's/^monkey: played ([0-9]+).*/\1/' <<<"$summary")
  nodes=$(sed -E 's/.*at most ([0-9]+) nodes.*/\1/' <<<"$summary")
  for screen in $(sed -E 's/.*nodes;//' <<<"$summary"); do
    screens[${screen%%=*}]=$((${screens[${screen%%=*}]:-0} + ${screen#*=}))
  done
  played=$((played + (count > 0 ? count : 1)))
  most=$((nodes > most ? nodes : most))
  runs=$((runs + 1))
done
rm -f "$log.err"
shown=$(for screen in "${!screens[@]}"; do echo "$screen=${screens[$screen]}"; done | sort | tr '\n' ' ')
echo "monkey: $played inputs in $runs runs, at most $most nodes, screens shown: $shown"
for screen in "${visit[@]}"; do
  if [ -z "${screens[$screen]:-}" ]; then
    echo "monkey: $screen was never shown" >&2
    exit 1
  fi
done
