#!/bin/sh
# A run maps only the libraries it uses: a headless run that draws nothing never loads the
# image or font library, a screenshot loads both when it draws, a build tree's data folders
# need no archive library, headless sounds need no decoder, and no run loads SDL_mixer (the
# game mixes its sounds itself). The dynamic loader's own log names every library it loads,
# opened at start or later.
#   libraries_run.sh <tangy-whirl>
set -eu
exe=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The loader writes its log to <file>.<pid>; the names of the libraries it loaded, one a line.
loaded() {
    name=$1
    shift
    LD_DEBUG=files LD_DEBUG_OUTPUT="$work/$name" "$@" >"$work/$name.out" 2>&1 ||
        { echo "FAIL: $* exited $?" >&2; tail -20 "$work/$name.out" >&2; exit 1; }
    cat "$work/$name".[0-9]* | sed -n 's/.*file=\([^ ]*\) .*/\1/p' | sed 's|.*/||' | sort -u >"$work/$name.libs"
    [ -s "$work/$name.libs" ] || { echo "FAIL: no loader log for $name" >&2; exit 1; }
}
has() { grep -q "^$2" "$work/$1.libs"; }

loaded quiet "$exe" --headless --autoplay --seconds 5 --data-dir "$work/quiet"
loaded shot "$exe" --headless --frames 30 --data-dir "$work/shot" --screenshot "$work/shot.png"

for lib in libSDL2_image libSDL2_ttf libfreetype libtiff libzip libvorbisfile; do
    if has quiet $lib; then echo "FAIL: a headless run that draws nothing loaded $lib" >&2; exit 1; fi
done
for lib in libSDL2_image libSDL2_ttf; do
    has shot $lib || { echo "FAIL: a screenshot run did not load $lib" >&2; exit 1; }
done
[ -s "$work/shot.png" ] || { echo "FAIL: no screenshot written" >&2; exit 1; }
for run in quiet shot; do
    if has $run libSDL2_mixer; then echo "FAIL: the $run run loaded SDL_mixer" >&2; exit 1; fi
done
echo "ok"
