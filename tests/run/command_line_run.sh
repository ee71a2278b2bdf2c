#!/bin/sh
# Runs the real executable with command lines it must refuse, and with a data folder it cannot
# write (it plays on and says so once).
#   command_line_run.sh <tangy-whirl>
set -eu
exe=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# refuse <text the error names> <args...>: exit 2 and the text on stderr.
refuse() {
    want=$1
    shift
    rc=0
    "$exe" --headless --frames 1 --data-dir "$work/d" "$@" >"$work/out" 2>"$work/err" || rc=$?
    [ "$rc" -eq 2 ] || { echo "FAIL: $* exited $rc, not 2" >&2; exit 1; }
    grep -qF -- "$want" "$work/err" || {
        echo "FAIL: $* did not say '$want':" >&2
        cat "$work/err" >&2
        exit 1
    }
}

refuse "--seconds" --seconds inf
refuse "--autoplay-skill" --autoplay-skill 7
refuse "--ads" --ads off
refuse "--data-dir" --data-dir ""
refuse "--assets: '$work/none' is neither" --assets "$work/none"
refuse "unknown flag --headles" --headles
refuse "unknown flag --speed" --speed 2
refuse "known: cn, en, jp, pt-br" --lang xx
mkdir "$work/folder"
refuse "$work/folder" --script "$work/folder"

# A known game flag and a known language in another case still run.
"$exe" --headless --frames 2 --data-dir "$work/ok" --autoplay-fail 3 --lang PT-BR \
    >"$work/out" 2>&1 || { echo "FAIL: a good command line exited $?" >&2; cat "$work/out" >&2; exit 1; }

# A data folder that cannot be made (under a file, so that even root cannot write it): the run
# goes on and says once that progress is not kept.
: >"$work/file"
"$exe" --headless --seconds 20 --autoplay --seed 3 --data-dir "$work/file/data" >"$work/log" 2>&1 ||
    { echo "FAIL: an unwritable data folder exited $?" >&2; exit 1; }
said=$(grep -c "progress will not be kept" "$work/log" || true)
[ "$said" -eq 1 ] || { echo "FAIL: said $said times that progress is not kept" >&2; exit 1; }
if grep -q "cannot create.*prefs" "$work/log"; then
    echo "FAIL: a failed save was logged again" >&2
    exit 1
fi
echo "ok"
