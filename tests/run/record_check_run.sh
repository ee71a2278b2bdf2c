#!/bin/sh
# The crash-kill judge must see what a torn or half-done save leaves: a data folder of a real
# run reads ok, and the same folder with its store cut short, its record cut short or a field
# changed under the cipher is refused.
#   record_check_run.sh <tangy-whirl> <record-check>
set -eu
exe=$1 check=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
key=$(printf '%s' 'Qw7#tPe2Vb9!kR4m' | od -An -tx1 | tr -d ' \n')

"$exe" --headless --seconds 1 --data-dir "$work/good" >/dev/null 2>&1 || { echo "FAIL: first start exited $?" >&2; exit 1; }
store=$work/good/prefs.json
[ -s "$store" ] || { echo "FAIL: the run left no store" >&2; exit 1; }
record=$(sed -n 's/.*"save": *"\([^"]*\)".*/\1/p' "$store")
[ -n "$record" ] || { echo "FAIL: no save record in the store" >&2; exit 1; }
plain=$(printf '%s' "$record" | openssl enc -d -aes-128-ecb -K "$key" -base64 -A)
bytes=$(wc -c <"$store")

# case: a folder made from the good one, then the expected verdict and exit status.
make() { rm -rf "$work/$1"; cp -r "$work/good" "$work/$1"; }
make ok
make torn-store && head -c $((bytes / 2)) "$store" >"$work/torn-store/prefs.json"
make torn-record && printf '{"save": "%s"}\n' "$(printf '%s' "$record" | cut -c1-$((${#record} / 2)))" \
    >"$work/torn-record/prefs.json"
make bad-field && printf '{"save": "%s"}\n' "$(printf '%s' "$plain" |
    sed 's/"coin":[0-9]*/"coin":"lots"/' | openssl enc -aes-128-ecb -K "$key" -base64 -A)" \
    >"$work/bad-field/prefs.json"
mkdir -p "$work/empty"

bad=0
while IFS='|' read -r name verdict status; do
    out=$("$check" "$work/$name") && got=0 || got=$?
    case $out in *"$verdict"*) ;; *) echo "FAIL: $name: '$out' lacks '$verdict'" >&2; bad=1 ;; esac
    [ "$got" -eq "$status" ] || { echo "FAIL: $name: exit $got, expected $status" >&2; bad=1; }
done <<CASES
ok|store=ok record=ok|0
torn-store|store=unreadable|1
torn-record|record=unreadable|1
bad-field|record=repaired|1
empty|store=absent record=absent|0
CASES
[ "$bad" -eq 0 ] && echo "record-check judges every case"
