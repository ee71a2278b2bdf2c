#!/bin/sh
# Five minutes of unattended play from a fresh data folder, read from the trace: the sign-in gift
# is collected, at least eight levels are won, the juice wheel opens and pays at least twice
# with play going on after it, and the first spin of a wheel is announced exactly once.
#   wheels_run.sh <tangy-whirl>
set -eu
exe=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trace="$work/trace.jsonl"

fail() {
    echo "FAIL: $*" >&2
    grep -v '"OnFruitCut"\|"OnLevelScoreChange"\|"OnLevelProgressChange"\|"OnKnifeEnd"' "$trace" |
        cut -c1-120 >&2 || true
    exit 1
}
count() { grep -c "\"event\":\"$1\"" "$trace" || true; }

"$exe" --headless --autoplay --seconds 300 --seed 3 --data-dir "$work/data" --trace "$trace" \
    >"$work/log.txt" 2>&1 || fail "exit $?"

[ "$(count OpenSignIn)" -ge 1 ] || fail "the sign-in calendar did not show"
[ "$(count OnFirstSignIn)" -eq 1 ] || fail "the first gift was not collected once"
[ "$(count OnFirstLottery)" -eq 1 ] || fail "OnFirstLottery $(count OnFirstLottery) times"
won=$(count OnGameFinishLevel)
[ "$won" -ge 8 ] || fail "only $won levels won"
# A wheel pays between a won level and the next start; each such visit must lead to play.
wheels=$(awk '
    /"event":"OnGameFinishLevel"/ { open = 1; paid = 0; next }
    open && (/"event":"OnCoinChanged","payload":"unknown/ || /"event":"OnDiamondChanged"/) { paid = 1 }
    open && /"event":"OnGameStart"/ { if (paid) n++; open = 0 }
    END { print n + 0 }' "$trace")
[ "$wheels" -ge 2 ] || fail "only $wheels juice wheels paid and led back to play"
if grep -q "has no screen" "$work/log.txt"; then
    grep "has no screen" "$work/log.txt" >&2
    fail "a switch went to a panel without a screen"
fi
echo "ok: $won levels, $wheels juice wheels"
