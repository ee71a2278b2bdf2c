#!/bin/sh
# Plays the real game headless from a fresh data folder with the bot and checks the trace:
# levels 1 and 2 are won, level 3 fails and is continued by the test ad (same wave, lives
# back), level 4 fails and is given up, and the retry from the defeat screen plays it again.
#   results_run.sh <tangy-whirl>
set -eu
exe=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trace="$work/trace.jsonl"

fail() {
    echo "FAIL: $*" >&2
    echo "--- trace (results)" >&2
    grep -E 'OnGame|OnReward|OnStats' "$trace" | cut -c1-110 >&2 || true
    exit 1
}

"$exe" --headless --seconds 120 --data-dir "$work/data" --trace "$trace" --autoplay \
    --autoplay-fail "3+,4" --seed 7 >"$work/log.txt" 2>&1 || fail "exit $?"

# The key events, one per line: "<event> <payload>".
grep -oE '"event":"(OnGameFinishLevel|OnGameFailed|OnGameGiveUp|OnGameContinue|OnGameStart|OnRewardAdFinish|OnGameLifeRecharge|OnStatsStartPiece|OnStatsFinishPiece)","payload":[^}]*' "$trace" |
    sed 's/"event":"\([A-Za-z]*\)","payload":\(.*\)/\1 \2/' >"$work/events.txt"

awk '
    $1 == "OnGameFinishLevel" { won++ }
    $1 == "OnGameFailed" {
        failed++
        if (failed == 1) { wonBeforeFail = won; failedPiece = $2 }
        if (failed == 2) wonBeforeSecond = won
    }
    $1 == "OnRewardAdFinish" && failed == 1 && !continued { rewarded++ }
    $1 == "OnGameContinue" {
        if (failed != 1 || gaveUp) { print "a continue outside the third level"; bad = 1 }
        continued++
    }
    continued == 1 && !resumed && $1 == "OnGameLifeRecharge" { recharged = 1 }
    continued == 1 && !resumed && $1 == "OnStatsStartPiece" && $2 == 1 { restarted = 1 }
    continued == 1 && !resumed && $1 == "OnStatsFinishPiece" { resumed = 1; resumedPiece = $2 }
    $1 == "OnGameGiveUp" {
        gaveUp++
        if ($2 != "\"ContinuedLifeMenuPanel\"") { print "give-up payload " $2; bad = 1 }
        if (won != 3) { print "gave up after " won " wins"; bad = 1 }
    }
    gaveUp && $1 == "OnGameStart" { retried = 1 }
    gaveUp && retried && $1 == "OnGameFinishLevel" { wonAfterRetry = 1 }
    END {
        if (wonBeforeFail != 2) { print "won " wonBeforeFail " levels before the first failure"; bad = 1 }
        if (rewarded < 1) { print "no reward before the continue"; bad = 1 }
        if (continued != 1) { print continued " continues"; bad = 1 }
        if (!recharged) { print "no lives back after the continue"; bad = 1 }
        if (restarted || !resumed || resumedPiece != failedPiece) {
            print "the continue did not resume wave " failedPiece; bad = 1
        }
        if (wonBeforeSecond != 3) { print "the second failure was not in level 4"; bad = 1 }
        if (gaveUp != 1) { print gaveUp " give-ups"; bad = 1 }
        if (!retried) { print "no retry after the give-up"; bad = 1 }
        if (!wonAfterRetry) { print "the retried level was not played to its end"; bad = 1 }
        exit bad
    }' "$work/events.txt" >"$work/why.txt" || fail "$(cat "$work/why.txt")"

grep -q "autoplay: tap Ordinary" "$work/log.txt" || fail "the continue was not tapped"
grep -q "autoplay: tap RefuseLifeButton" "$work/log.txt" || fail "the give-up was not tapped"
grep -q "autoplay: tap TautologyButton" "$work/log.txt" || fail "the retry was not tapped"
grep -q "OnVideoAdReward:rev3  1" "$work/log.txt" || fail "no completed rev3 video"
echo "ok"
