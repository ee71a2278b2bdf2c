#!/bin/sh
# Plays the real game headless from a fresh data folder with scripted taps from the main menu
# and checks the trace: "win" wins level 1 up to the success screen, "quit" leaves a level
# through the pause hint back to the main menu. A fresh player first sees the sign-in calendar:
# the first tap collects the gift, and the calendar closes by itself.
#   menus_run.sh <tangy-whirl> win|quit
set -eu
exe=$1
mode=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$work/data"
mkdir -p "$data"

fail() {
    echo "FAIL ($mode): $*" >&2
    echo "--- trace" >&2
    cut -c1-120 "$work/trace.jsonl" >&2 || true
    exit 1
}

# The line number of the first trace line naming the event (0 when absent).
first() { grep -n "\"event\":\"$1\"" "$work/trace.jsonl" | head -n 1 | cut -d: -f1 || true; }
# The game time of that line.
time_of() { sed -n "$1p" "$work/trace.jsonl" | sed 's/.*"t":\([0-9.]*\).*/\1/'; }

case "$mode" in
win)
    # The gift, then the tap on the free area once the calendar has closed itself (before the
    # bot would go for the daily free spin); the bot throws the knives.
    printf '0.5 tap 540 1700\n2.5 tap 540 1100\n' >"$work/script.txt"
    "$exe" --headless --seconds 16 --data-dir "$data" --trace "$work/trace.jsonl" \
        --script "$work/script.txt" --autoplay --seed 7 >"$work/log.txt" 2>&1 || fail "exit $?"
    ;;
quit)
    # The gift, start, pause with the HUD's back button, quit from the hint.
    printf '0.5 tap 540 1700\n2.5 tap 540 1100\n4.0 tap 100 215\n5.0 tap 770 1055\n' \
        >"$work/script.txt"
    "$exe" --headless --seconds 6 --data-dir "$data" --trace "$work/trace.jsonl" \
        --script "$work/script.txt" --seed 7 >"$work/log.txt" 2>&1 || fail "exit $?"
    ;;
*)
    echo "usage: $0 <tangy-whirl> win|quit" >&2
    exit 2
    ;;
esac

start=$(first OnGameStart)
[ -n "$start" ] || fail "no OnGameStart"
t=$(time_of "$start")
awk "BEGIN { exit !($t >= 2.5 && $t < 2.6) }" || fail "OnGameStart at $t, not on the tap"
# Events before the run's end (the win, or the quit): later screens may start the next level.
case "$mode" in win) end=$(first OnGameFinishLevel) ;; quit) end=$(first OnGameQuit) ;; esac
[ -n "$end" ] || fail "the level did not end as planned"
starts=$(head -n "$end" "$work/trace.jsonl" | grep -c '"event":"OnGameStart"' || true)
[ "$starts" -eq 1 ] || fail "$starts starts before the end"

case "$mode" in
win)
    grep -q "SwitchSucceedMenu" "$work/log.txt" || fail "no switch to the success screen"
    failed=$(first OnGameFailed)
    [ -z "$failed" ] || [ "$failed" -gt "$end" ] || fail "the level failed"
    grep -q '"event":"OnFirstSignIn"' "$work/trace.jsonl" || fail "the gift was not collected"
    for e in '"label":"1-1","name":"level_start"' '"label":"1-1","name":"level_complete"' \
        '"name":"Finish1-1"' '"name":"FirstPlayGame"'; do
        grep -q "$e" "$data/analytics.jsonl" || fail "analytics lacks $e"
    done
    ;;
quit)
    pause=$(first OnGamePause)
    quit=$(first OnGameQuit)
    [ -n "$pause" ] && [ -n "$quit" ] || fail "no pause or no quit"
    [ "$start" -lt "$pause" ] && [ "$pause" -lt "$quit" ] || fail "out of order"
    back=$(awk -v q="$quit" 'NR > q && /"event":"OnExitToMenu"/ { print NR; exit }' "$work/trace.jsonl")
    [ -n "$back" ] || fail "the main menu did not come back"
    [ -z "$(first OnGameFinishLevel)" ] || fail "the level ended otherwise"
    ;;
esac
echo "ok ($mode)"
