#!/bin/sh
# Builds the Debian package of the build tree and checks what a player would get: the files a
# desktop needs, the library and font dependencies, a stripped program. Skips (77) where the
# packaging tools are not installed.
#   package_run.sh <build dir>
set -eu
build=$1
for tool in cpack dpkg-deb dpkg-shlibdeps file; do
    command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: no $tool (scripts/install-deps)"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# gzip instead of the package's xz: the test checks what is in the package, not its size.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip \
    >"$work/cpack.log" 2>&1 ||
    { echo "FAIL: cpack exited $?" >&2; cat "$work/cpack.log" >&2; exit 1; }
deb=$(ls "$work"/out/tangy-whirl_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || { echo "FAIL: no tangy-whirl_*.deb made" >&2; ls -R "$work/out" >&2; exit 1; }

dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|' >"$work/files"
for f in /usr/bin/tangy-whirl /usr/share/applications/tangy-whirl.desktop \
    /usr/share/icons/hicolor/16x16/apps/tangy-whirl.png /usr/share/icons/hicolor/32x32/apps/tangy-whirl.png \
    /usr/share/icons/hicolor/48x48/apps/tangy-whirl.png /usr/share/icons/hicolor/128x128/apps/tangy-whirl.png \
    /usr/share/icons/hicolor/256x256/apps/tangy-whirl.png /usr/share/icons/hicolor/scalable/apps/tangy-whirl.svg \
    /usr/share/man/man6/tangy-whirl.6.gz /usr/share/tangy-whirl/data.zip /usr/share/doc/tangy-whirl/copyright \
    /usr/share/tangy-whirl/Scenes/Splash.json \
    /usr/share/tangy-whirl/Audio/sfx_click.ogg; do
    grep -qxF "$f" "$work/files" || { echo "FAIL: the package lacks $f" >&2; exit 1; }
done
# The start scene is the one data file beside the archive (the first frame reads it).
if grep -E '\.wav$|\.json$|\.svg$|README\.md$|/build/|asset-roots' "$work/files" |
    grep -v -e '/icons/hicolor/scalable/' -e '^/usr/share/tangy-whirl/Scenes/Splash\.json$' >&2; then
    echo "FAIL: the package carries files a player does not need (above)" >&2
    exit 1
fi

depends=$(dpkg-deb -f "$deb" Depends)
# Most libraries are opened at run time: named by the package, not found by shlibdeps.
for d in libsdl2-2.0-0 libvorbisfile3 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libbox2d libminizip1 libssl3 libcurl fonts-quicksand fonts-noto-cjk; do
    echo "$depends" | grep -q "$d" || { echo "FAIL: Depends lacks $d: $depends" >&2; exit 1; }
done
# Sounds play through SDL's own audio: the mixer and its music decoders are not needed.
if echo "$depends" | grep -q "libsdl2-mixer"; then
    echo "FAIL: Depends names SDL_mixer, which the game no longer uses: $depends" >&2
    exit 1
fi
[ "$(dpkg-deb -f "$deb" Section)" = games ] || { echo "FAIL: not in the games section" >&2; exit 1; }

dpkg-deb -x "$deb" "$work/root"
file "$work/root/usr/bin/tangy-whirl" | grep -q ", stripped" ||
    { echo "FAIL: the packaged program is not stripped:" >&2; file "$work/root/usr/bin/tangy-whirl" >&2; exit 1; }
grep -q '^Exec=tangy-whirl' "$work/root/usr/share/applications/tangy-whirl.desktop" ||
    { echo "FAIL: the desktop entry does not start tangy-whirl" >&2; exit 1; }
echo "ok"
