#!/bin/sh
# Every flag --help names is also in the README's flag table and in the man page, and a flag
# they document is one that --help names (the three stay one reference).
#   help_run.sh <tangy-whirl> <README.md> <man page source>
set -eu
exe=$1 readme=$2 man=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$exe" --help >"$work/help" || { echo "FAIL: --help exited $?" >&2; exit 1; }
flags() { grep -o -- '--[a-z][a-z-]*[a-z]' | sort -u; }
flags <"$work/help" >"$work/help.flags"
[ -s "$work/help.flags" ] || { echo "FAIL: --help names no flag" >&2; exit 1; }
sed 's/\\-/-/g' "$man" | flags >"$work/man.flags"
# The README's flag table: the rows between "## Command line" and the next heading.
sed -n '/^## Command line/,/^## /p' "$readme" | grep '^|' | flags >"$work/readme.flags"

status=0
for doc in man readme; do
    missing=$(comm -23 "$work/help.flags" "$work/$doc.flags")
    extra=$(comm -13 "$work/help.flags" "$work/$doc.flags")
    [ -z "$missing" ] || { echo "FAIL: the $doc does not describe:" $missing >&2; status=1; }
    [ -z "$extra" ] || { echo "FAIL: the $doc names flags --help does not know:" $extra >&2; status=1; }
done
[ $status -eq 0 ] && echo "ok"
exit $status
