#!/usr/bin/env bash
# The real search program in a real X window, on a sample database of its own making: its window
# shows, and the search it ran before showing filled the grid. A second argument names the sample
# file to make in the run's folder (commandes.sqlite: on SQLite); without it the program makes its
# default one, on embedded Firebird.
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
database=()
if [ $# -ge 2 ]; then
    database=(--database "$work/$2")
fi
export XDG_DATA_HOME=$work/data
# A lock folder of its own: the sample is private to this run, and making it must not hold up the
# embedded engine of the tests that run beside it.
export FIREBIRD_LOCK=$work/lock
WINDOW_SHOT_TIMEOUT=300 "$(dirname "$0")/../../scripts/window-shot" "$program" "$work/search.png" \
    "Recherche des commandes" --search "${database[@]}" >/dev/null
test -s "$work/search.png"
if [ $# -ge 2 ]; then
    test -s "$work/$2"
fi
log=$(ls "$work"/data/*/recherche.log)
grep -q "Base d'exemple créée" "$log"
# One search, which found orders.
line=$(grep -P '\tRecherche\t' "$log")
rows=$(printf '%s\n' "$line" | cut -f4 | cut -d' ' -f1)
if [ "$rows" -le 0 ]; then
    echo "the search found no order: $line" >&2
    exit 1
fi
