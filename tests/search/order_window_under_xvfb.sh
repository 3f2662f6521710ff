#!/usr/bin/env bash
# The real search program in a real X window opens the first order it found in its entry form:
# the form's window shows, and its screenshot holds the order's lines: the grid's first row has
# text, where a row well below the last line is blank.
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data
export FIREBIRD_LOCK=$work/lock
WINDOW_SHOT_TIMEOUT=300 "$(dirname "$0")/../../scripts/window-shot" "$program" "$work/order.png" \
    "Commande" --search --order --database "$work/commandes.sqlite" >/dev/null
test -s "$work/order.png"
# The share of dark pixels in a strip of the lines' grid (at 8,72 in the form, 688 wide, its
# titles on top), as its text draws them.
ink() {
    convert "$work/order.png" -crop "680x$2+12+$1" +repage -colorspace Gray -threshold 50% \
        -format '%[fx:1-mean]' info:
}
first=$(ink 100 16)
blank=$(ink 330 40)
if ! awk -v first="$first" -v blank="$blank" 'BEGIN { exit !(first > 0.01 && blank < 0.001) }'; then
    echo "no line in the order form's grid (ink $first on the first row, $blank below)" >&2
    exit 1
fi
