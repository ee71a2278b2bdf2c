#!/bin/sh
# Installs the build into a temporary prefix, moves the tree elsewhere and plays from there:
# the data, sprites and sounds must be found beside the moved program, and no path of the
# source tree may be left in it.
#   install_run.sh <build dir> <source dir> [sanitized]
set -eu
build=$1 src=$2 sanitized=${3:-OFF}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/first" >"$work/install.log" 2>&1 ||
    { echo "FAIL: cmake --install exited $?" >&2; cat "$work/install.log" >&2; exit 1; }
mv "$work/first" "$work/moved"
exe="$work/moved/bin/tangy-whirl"
[ -x "$exe" ] || { echo "FAIL: no bin/tangy-whirl installed" >&2; exit 1; }

# GCC's sanitizers record each checked source file by its full name whatever the prefix map
# says; a sanitized build may keep those, and nothing else of the tree.
strings "$exe" | grep -F "$src" >"$work/named" || true
case $sanitized in
ON | on | 1 | TRUE | true) grep -vxE "$src/[A-Za-z0-9_/.-]+\.(h|cpp)" "$work/named" >"$work/left" || true ;;
*) cp "$work/named" "$work/left" ;;
esac
if [ -s "$work/left" ]; then
    echo "FAIL: the program names the source tree:" >&2
    head -5 "$work/left" >&2
    exit 1
fi

# Neither the build tree's roots nor an environment setting may help the moved program.
unset TW_ASSETS || true
"$exe" --headless --validate >"$work/validate.log" 2>&1 ||
    { echo "FAIL: --validate of the installed data exited $?" >&2; cat "$work/validate.log" >&2; exit 1; }

# Ten seconds from the moved tree and from the build tree: the same run, frame for frame.
play() {
    "$1" --headless --seconds 10 --autoplay --seed 5 --data-dir "$work/player-$2" \
        --trace "$work/trace-$2.jsonl" --screenshot "$work/shot-$2.png" >"$work/play-$2.log" 2>&1 ||
        { echo "FAIL: 10 s of play ($2) exited $?" >&2; tail -20 "$work/play-$2.log" >&2; exit 1; }
}
play "$exe" moved
play "$build/tangy-whirl" built
if grep -E "no sprite|cannot read|is refused|Audio: no sound|Audio: cannot|could not be loaded|cannot open the archive" "$work/play-moved.log" >&2; then
    echo "FAIL: the moved tree misses data (above)" >&2
    exit 1
fi
grep -q '"event":"OnApplicationStart"' "$work/trace-moved.jsonl" ||
    { echo "FAIL: the moved game did not start" >&2; exit 1; }
cmp -s "$work/trace-moved.jsonl" "$work/trace-built.jsonl" ||
    { echo "FAIL: the moved tree plays differently from the build tree:" >&2
      diff "$work/trace-moved.jsonl" "$work/trace-built.jsonl" | head -10 >&2; exit 1; }
cmp -s "$work/shot-moved.png" "$work/shot-built.png" ||
    { echo "FAIL: the moved tree draws differently from the build tree" >&2; exit 1; }

# The desktop's view of the tree: its menu entry, icons and man page.
for f in share/applications/tangy-whirl.desktop share/icons/hicolor/48x48/apps/tangy-whirl.png \
    share/icons/hicolor/256x256/apps/tangy-whirl.png share/icons/hicolor/scalable/apps/tangy-whirl.svg \
    share/man/man6/tangy-whirl.6.gz; do
    [ -s "$work/moved/$f" ] || { echo "FAIL: $f is not installed" >&2; exit 1; }
done
echo "ok"
