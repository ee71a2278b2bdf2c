#!/bin/sh
# A run maps only the libraries it uses: a headless run that draws nothing never loads the
# image or font library, a screenshot loads both when it draws, a build tree's data folders
# need no archive library, headless sounds need no decoder, and no run loads SDL_mixer (the
# game mixes its sounds itself). An installed tree, given its build folder: its first frames
# read the start scene from data.zip through minizip, which brings zlib alone (not libzip with
# libcrypto and libbz2); libcrypto waits for the first save. The dynamic loader's own log names
# every library it loads, opened at start or later.
#   libraries_run.sh <tangy-whirl> [<build dir>]
set -eu
exe=$1 build=${2:-}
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

for lib in libSDL2_image libSDL2_ttf libfreetype libtiff libminizip libzip libvorbisfile; do
    if has quiet $lib; then echo "FAIL: a headless run that draws nothing loaded $lib" >&2; exit 1; fi
done
for lib in libSDL2_image libSDL2_ttf; do
    has shot $lib || { echo "FAIL: a screenshot run did not load $lib" >&2; exit 1; }
done
[ -s "$work/shot.png" ] || { echo "FAIL: no screenshot written" >&2; exit 1; }
for run in quiet shot; do
    if has $run libSDL2_mixer; then echo "FAIL: the $run run loaded SDL_mixer" >&2; exit 1; fi
done

if [ -n "$build" ]; then
    cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 ||
        { echo "FAIL: cmake --install exited $?" >&2; cat "$work/install.log" >&2; exit 1; }
    [ -s "$work/prefix/share/tangy-whirl/data.zip" ] || { echo "FAIL: no data.zip installed" >&2; exit 1; }
    unset TW_ASSETS || true
    loaded installed "$work/prefix/bin/tangy-whirl" --headless --frames 2 --data-dir "$work/installed"
    has installed libminizip || { echo "FAIL: the installed tree did not read data.zip through minizip" >&2; exit 1; }
    for lib in libzip libcrypto libbz2 libSDL2_image libSDL2_ttf; do
        if has installed $lib; then echo "FAIL: the installed tree's first frames loaded $lib" >&2; exit 1; fi
    done
fi
echo "ok"
