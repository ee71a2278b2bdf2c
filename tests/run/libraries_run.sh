#!/bin/sh
# A run maps only the libraries it uses: a headless run that draws nothing never loads the
# image or font library, a screenshot loads both when it draws, a build tree's data folders
# need no archive library, headless sounds need no decoder, and no run loads SDL_mixer (the
# game mixes its sounds itself). An installed tree, given its build folder: its first frame
# reads the start scene, which sits beside data.zip, so it loads no archive reader, no crypto
# and no image or font library before that frame; the archive is read after it through
# minizip (not libzip, which brings libcrypto and libbz2). The dynamic loader's own log names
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
    # A window's run: the loader's log and the byte the game writes once its first frame is
    # presented (on a copy of the log's descriptor, which the game closes) go to one file, in
    # the order they happen.
    LD_DEBUG=files "$work/prefix/bin/tangy-whirl" --frames 30 --data-dir "$work/installed" --ready-fd 3 \
        >/dev/null 2>"$work/installed.log" 3>&2 ||
        { echo "FAIL: the installed tree's run exited $?" >&2; tail -20 "$work/installed.log" >&2; exit 1; }
    grep -q "$(printf '\001')" "$work/installed.log" || { echo "FAIL: no first frame reported" >&2; exit 1; }
    names() { sed -n 's/.*file=\([^ ]*\) .*/\1/p' | sed 's|.*/||' | sort -u; }
    awk 'index($0, "\001") { exit } { print }' "$work/installed.log" | names >"$work/before.libs"
    names <"$work/installed.log" >"$work/all.libs"
    for lib in libminizip libzip libcrypto libbz2 libSDL2_image libSDL2_ttf; do
        if grep -q "^$lib" "$work/before.libs"; then
            echo "FAIL: the installed tree loaded $lib before its first frame" >&2
            exit 1
        fi
    done
    grep -q "^libminizip" "$work/all.libs" ||
        { echo "FAIL: the installed tree did not read data.zip through minizip" >&2; exit 1; }
    if grep -q "^libzip" "$work/all.libs"; then echo "FAIL: the installed tree loaded libzip" >&2; exit 1; fi
fi
echo "ok"
