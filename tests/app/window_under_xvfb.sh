#!/usr/bin/env bash
# The real program in a real X window: one window titled Form1 at its stored outer geometry.
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
geometry=$("$(dirname "$0")/../../scripts/window-shot" "$program" "$work/form1.png")
if [ "$geometry" != "654x352+440+361" ]; then
    echo "Form1 is at $geometry, expected 654x352+440+361" >&2
    exit 1
fi
test -s "$work/form1.png"
