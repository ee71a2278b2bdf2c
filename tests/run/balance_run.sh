#!/bin/sh
# The balance simulator on a fixture list (level 1: a fruit on the knife's line, level 2: a
# fruit out of its reach): the table is the same for the same seed, the trivial level clears
# every time and the impossible one never, the plot is a PNG of the plot's size, and bad flags
# are refused.
#   balance_run.sh <tangy-whirl> <fixture assets> <shipped asset roots, colon separated>
set -eu
exe=$1 fixture=$2 shipped=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() {
    "$exe" --balance --assets "$fixture:$shipped" --balance-levels 1-2 --balance-runs 2 \
        --balance-skills 0.5,0.9 --balance-weapons 1 --seed 5 --balance-out "$work/$1" \
        >"$work/$1.out" 2>&1 || { echo "FAIL: the run exited $?" >&2; cat "$work/$1.out" >&2; exit 1; }
}
run a
run b
cmp -s "$work/a/balance.csv" "$work/b/balance.csv" ||
    { echo "FAIL: the same seed gave another table" >&2; diff "$work/a/balance.csv" "$work/b/balance.csv" >&2; exit 1; }
grep -q "attempts (100 %)" "$work/a.out" || { echo "FAIL: no progress line" >&2; cat "$work/a.out" >&2; exit 1; }

# level,bonus,skill,weapon,runs,clear_rate,finish_rate,...
rate() { awk -F, -v l="$1" -v s="$2" '$1 == l && $3 == s { print $6 "," $7 }' "$work/a/balance.csv"; }
for skill in 0.50 0.90; do
    [ "$(rate 1 $skill)" = "1.000,1.000" ] || { echo "FAIL: level 1 at $skill: $(rate 1 $skill)" >&2; cat "$work/a/balance.csv" >&2; exit 1; }
    [ "$(rate 2 $skill)" = "0.000,0.000" ] || { echo "FAIL: level 2 at $skill: $(rate 2 $skill)" >&2; cat "$work/a/balance.csv" >&2; exit 1; }
done
grep -q '^levels 1-2$' "$work/a/balance.txt" || { echo "FAIL: balance.txt" >&2; cat "$work/a/balance.txt" >&2; exit 1; }

# A PNG: its signature, then the header chunk with width 1600 and height 1000.
head=$(od -An -tx1 -N24 "$work/a/balance.png" | tr -d ' \n')
[ "$head" = "89504e470d0a1a0a0000000d4948445200000640000003e8" ] ||
    { echo "FAIL: balance.png is no 1600x1000 PNG: $head" >&2; exit 1; }

# A terminate request stops the run and its workers at once and writes nothing.
children() {
    for stat in /proc/[0-9]*/stat; do
        # The fields after the command name: state, then the parent's id.
        sed 's/.*) //' "$stat" 2>/dev/null | awk -v p="$1" -v f="$stat" '$2 == p { split(f, a, "/"); print a[3] }'
    done
}
"$exe" --balance --assets "$fixture:$shipped" --balance-levels 1-2 --balance-runs 400 \
    --balance-skills 0.5,0.9 --balance-weapons 1 --balance-workers 2 --balance-out "$work/stopped" \
    >"$work/stopped.out" 2>&1 &
pid=$!
tries=0
until [ -n "$(children "$pid")" ]; do
    tries=$((tries + 1))
    [ "$tries" -lt 200 ] || { echo "FAIL: the run started no workers" >&2; cat "$work/stopped.out" >&2; kill "$pid"; exit 1; }
    sleep 0.05
done
workers=$(children "$pid")
kill -TERM "$pid"
rc=0
tries=0
while kill -0 "$pid" 2>/dev/null; do
    tries=$((tries + 1))
    [ "$tries" -lt 200 ] || { echo "FAIL: the run still goes 10 s after SIGTERM" >&2; kill -KILL "$pid"; exit 1; }
    sleep 0.05
done
wait "$pid" || rc=$?
[ "$rc" -eq 130 ] || { echo "FAIL: a stopped run exited $rc, not 130" >&2; cat "$work/stopped.out" >&2; exit 1; }
for w in $workers; do
    ! kill -0 "$w" 2>/dev/null || { echo "FAIL: worker $w outlived the stopped run" >&2; kill -KILL "$w"; exit 1; }
done
[ ! -e "$work/stopped/balance.csv" ] || { echo "FAIL: a stopped run wrote a table" >&2; exit 1; }
grep -q "stopped on request" "$work/stopped.out" || { echo "FAIL: the stop was not reported" >&2; cat "$work/stopped.out" >&2; exit 1; }

# refuse <text the error names> <args...>
refuse() {
    want=$1
    shift
    rc=0
    "$exe" "$@" >"$work/out" 2>"$work/err" || rc=$?
    [ "$rc" -eq 2 ] || { echo "FAIL: $* exited $rc, not 2" >&2; exit 1; }
    grep -qF -- "$want" "$work/err" || { echo "FAIL: $* did not say '$want':" >&2; cat "$work/err" >&2; exit 1; }
}
refuse "--balance-runs" --balance --balance-runs 0 --balance-out "$work/x"
refuse "--balance-skills" --balance --balance-skills 2 --balance-out "$work/x"
refuse "--balance-runs needs --balance" --headless --frames 1 --data-dir "$work/d" --balance-runs 3
echo ok
