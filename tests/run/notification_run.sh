#!/bin/sh
# The free-spin reminder as the data folder shows it: scheduled when the game quits, cancelled
# at the next start (only the new one is left), and one that came due while the game was
# closed is taken once.
#   notification_run.sh <tangy-whirl>
set -eu
exe=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
file="$work/d/notifications.json"

fail() { echo "FAIL: $*" >&2; cat "$file" >&2 || true; exit 1; }
entries() { grep -c '"title": "Tangy Whirl"' "$file" || true; }

"$exe" --headless --seconds 1 --data-dir "$work/d" >"$work/out" 2>&1 || fail "first run exited $?"
[ "$(entries)" -eq 1 ] || fail "quitting did not schedule exactly one reminder"
grep -q '"text": "Today'"'"'s free Spin is here!"' "$file" || fail "reminder text"

# A reminder due long ago and one due in the future, as a run that quit might leave them.
cat >"$file" <<JSON
[{"title": "Tangy Whirl", "text": "old", "delaySeconds": 60, "dueUtcMillis": 1000},
 {"title": "Tangy Whirl", "text": "future", "delaySeconds": 60, "dueUtcMillis": 99999999999999}]
JSON
"$exe" --headless --seconds 1 --data-dir "$work/d" >"$work/out2" 2>&1 || fail "second run exited $?"
[ "$(grep -c 'came due while the game was closed' "$work/out2")" -eq 1 ] || fail "due reminder not taken once"
grep -q '"future"\|"old"' "$file" && fail "the start did not cancel the old schedule"
[ "$(entries)" -eq 1 ] || fail "second quit did not schedule exactly one reminder"

"$exe" --headless --seconds 1 --data-dir "$work/d" >"$work/out3" 2>&1 || fail "third run exited $?"
grep -q 'came due while the game was closed' "$work/out3" && fail "a reminder was taken twice"
echo "notification runs OK"
