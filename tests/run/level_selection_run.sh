#!/bin/sh
# Development builds: "--level N" starts the player's next level at N, checked from the
# analytics log of the real executable; a value that is not a level number is refused.
#   level_selection_run.sh <tangy-whirl>
set -eu
exe=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for level in 37 3; do
    "$exe" --headless --seconds 6 --autoplay --data-dir "$work/$level" --level "$level" \
        >"$work/out" 2>&1 || { echo "FAIL: --level $level exited $?" >&2; cat "$work/out" >&2; exit 1; }
    first=$(grep -o '"label":"[0-9]*-[0-9]*","name":"level_start"' "$work/$level/analytics.jsonl" |
        head -n 1 | cut -d'"' -f4)
    [ "$first" = "$level-1" ] || { echo "FAIL: --level $level started at '$first'" >&2; exit 1; }
done

for bad in 0 -3 x 4x ""; do
    rc=0
    "$exe" --headless --frames 1 --data-dir "$work/bad" --level "$bad" >"$work/out" 2>"$work/err" || rc=$?
    [ "$rc" -eq 2 ] || { echo "FAIL: --level '$bad' exited $rc, not 2" >&2; exit 1; }
    grep -qF -- "--level" "$work/err" || { echo "FAIL: --level '$bad' not named" >&2; exit 1; }
done
echo "level selection runs OK"
