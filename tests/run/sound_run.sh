#!/bin/sh
# The game's sounds reach the sound device: a windowed run with SDL's "disk" audio driver, which
# writes what the device would play (16-bit stereo) to a file, plays the menu's and the level's
# sounds, and the file holds them: loud enough to hear, never clipped flat.
#   sound_run.sh <tangy-whirl>
set -eu
exe=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/device.raw" \
    "$exe" --autoplay --seconds 6 --data-dir "$work/data" >"$work/out" 2>&1 ||
    { echo "FAIL: the run exited $?" >&2; tail -20 "$work/out" >&2; exit 1; }
if grep -q "Audio:" "$work/out"; then
    echo "FAIL: the sound path complained:" >&2
    grep "Audio:" "$work/out" >&2
    exit 1
fi
[ -s "$work/device.raw" ] || { echo "FAIL: nothing reached the device" >&2; exit 1; }
# Samples of the device's output: how many sound, the loudest, and how many sit at full scale.
od -An -v -t d2 "$work/device.raw" | awk '
    { for (i = 1; i <= NF; i++) { v = $i < 0 ? -$i : $i; n++; if (v > 64) loud++; if (v > peak) peak = v; if (v >= 32767) full++ } }
    END {
        printf "samples %d, sounding %d, peak %d, at full scale %d\n", n, loud, peak, full
        if (loud < n / 100) { print "FAIL: the device played (almost) silence" > "/dev/stderr"; exit 1 }
        if (peak < 2000) { print "FAIL: the sounds are too quiet to hear" > "/dev/stderr"; exit 1 }
        if (full > loud / 100) { print "FAIL: the mix clips" > "/dev/stderr"; exit 1 }
    }'
echo "ok"
