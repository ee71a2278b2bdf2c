#!/bin/sh
# From a save record at level 15, the bot plays challenge games and normal levels in turn for
# five minutes; then the store holds a ranking of fourteen rivals in the stored row form, and
# the best challenge score the trace shows is the save record's challenge_highscore.
#   challenge_run.sh <tangy-whirl>
set -eu
exe=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$work/data"
trace="$work/trace.jsonl"

fail() {
    echo "FAIL: $*" >&2
    grep -E 'OnGame|OnChallenge|OnExitToMenu' "$trace" 2>/dev/null | cut -c1-110 >&2 || true
    exit 1
}

hex() { printf '%s' "$1" | od -An -tx1 | tr -d ' \n'; }
saveKey=$(hex 'Qw7#tPe2Vb9!kR4m')
toptenKey=$(hex 'Hn3$uYc8Ds5^jT6p')
# The deciphered value of a store key.
stored() {
    sed -n "s/.*\"$1\": *\"\\([^\"]*\\)\".*/\\1/p" "$data/prefs.json" |
        openssl enc -d -aes-128-ecb -K "$2" -base64 -A
}

# A fresh record, moved to level 15 with a few weapons unlocked.
"$exe" --headless --seconds 1 --data-dir "$data" >/dev/null 2>&1 || fail "first start: exit $?"
record=$(stored save "$saveKey" | sed 's/"level":[0-9]*/"level":15/; s/"weapons":\[1\]/"weapons":[1,2,3,4,6,8,9,10,13]/')
printf '{"save": "%s"}\n' "$(printf '%s' "$record" | openssl enc -aes-128-ecb -K "$saveKey" -base64 -A)" \
    >"$data/prefs.json"

"$exe" --headless --seconds 300 --autoplay --autoplay-challenge --seed 5 --data-dir "$data" \
    --trace "$trace" >"$work/log.txt" 2>&1 || fail "exit $?"

# Challenge games start with OnChallengeBackStartGame; a normal level ends with
# OnGameFinishLevel. Scores of a challenge game are its OnLevelScoreChange payloads. The run may
# stop in the middle of a challenge game: that game's score is no record yet.
grep -oE '"event":"(OnChallengeBackStartGame|OnGameFinishLevel|OnGameGiveUp|OnLevelScoreChange|OnExitToMenu)","payload":[^}]*' "$trace" |
    sed 's/"event":"\([A-Za-z]*\)","payload":\(.*\)/\1 \2/' >"$work/events.txt"
best=$(stored save "$saveKey" | sed -n 's/.*"challenge_highscore":\([0-9]*\).*/\1/p')
ended=$(sed -n 's/.*a challenge game ended with \([0-9]*\) points.*/\1/p' "$work/log.txt" | sort -n | tail -1)
awk -v best="$best" -v ended="${ended:-0}" '
    function close_game() { if (game > done) done = game; game = 0 }
    $1 == "OnChallengeBackStartGame" { games++; inChallenge = 1; game = 0 }
    $1 == "OnExitToMenu" { if (inChallenge) close_game(); inChallenge = 0 }
    $1 == "OnGameGiveUp" && inChallenge { close_game() }
    $1 == "OnGameFinishLevel" { if (games > 0 && !inChallenge) between[games]++ }
    $1 == "OnLevelScoreChange" && inChallenge && $2 + 0 > game { game = $2 + 0 }
    END {
        if (games < 2) { print "only " games " challenge games"; bad = 1 }
        for (g = 1; g < games; g++)
            if (!between[g]) { print "no normal level after challenge game " g; bad = 1 }
        # A game the log reports ended but whose closing event the run cut off may hold the best.
        if (best != ended || ended < done || ended > (game > done ? game : done)) {
            print "ended games best " done " (open game " game ", log " ended "), challenge_highscore " best
            bad = 1
        }
        exit bad
    }' "$work/events.txt" || fail "the run"

table=$(stored topten "$toptenKey") || fail "no topten record"
rows=$(printf '%s' "$table" | grep -oE '"[^"|]+\|[0-9]+(,[0-9]+)*\|[0-9]+\|[0-9.e-]+\|[01]"' | wc -l)
[ "$rows" -eq 14 ] || fail "$rows rival rows in $table"
printf '%s' "$table" | grep -q '"type":[12],"group":[0-9-]*,"players":\[' || fail "table $table"
echo "challenge run OK"
