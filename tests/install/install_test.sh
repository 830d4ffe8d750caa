#!/bin/sh
# Installs the build into a temporary prefix, moves that prefix somewhere else (an installed
# game must not care where it lies) and runs the installed game headless there, with the source
# tree's content folder out of reach: where the system allows a private mount namespace
# (unshare), an empty folder is mounted over it for the run, and the build tree's game is shown
# to fail there, so the hiding is real. Then, with one scene taken out of the installed copy,
# the installed game has to fail: it reads its own content and nothing else.
#   install_test.sh BUILD_DIR SOURCE_DIR
set -eu
build=$1
source=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/skyvane-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/first" >/dev/null
for f in bin/skyvane share/skyvane/content/Scenes/Load.json share/applications/org.skyvane.Skyvane.desktop \
         share/icons/hicolor/scalable/apps/org.skyvane.Skyvane.svg share/metainfo/org.skyvane.Skyvane.metainfo.xml; do
    [ -e "$work/first/$f" ] || fail "$f was not installed"
done
mv "$work/first" "$work/moved"
prefix=$work/moved
mkdir "$work/empty"
unset SKYVANE_CONTENT_DIR

# $1 work folder, $2 source tree, $3 prefix, $4 build folder, $5 "hide" to hide the source content.
run='set -e
    if [ "$5" = hide ]; then
        mount --bind "$1/empty" "$2/content"
        if "$4/skyvane" --headless --frames 5 --data-dir "$1/data0" 2>/dev/null; then
            echo "install test: the build tree game ran without its content: hiding failed" >&2; exit 1
        fi
    fi
    SKYVANE_LOG=debug "$3/bin/skyvane" --headless --frames 30 --data-dir "$1/data" --screenshot "$1/shot.png" 2>"$1/log"'
if unshare -rm true 2>/dev/null; then
    unshare -rm sh -c "$run" sh "$work" "$source" "$prefix" "$build" hide || { cat "$work/log" >&2 2>/dev/null; fail "the installed game did not run with the source content hidden"; }
    echo "install test: ran with the source content hidden"
else
    sh -c "$run" sh "$work" "$source" "$prefix" "$build" keep || { cat "$work/log" >&2; fail "the installed game did not run"; }
    echo "install test: no private mount namespace here; the source content stayed in place"
fi
[ -s "$work/shot.png" ] || fail "no screenshot"
grep -q "content from $prefix/share/skyvane/content" "$work/log" || { cat "$work/log" >&2; fail "content not read from the prefix"; }
[ -s "$work/data/skyvane.log" ] || fail "no log file in the data directory"

rm "$prefix/share/skyvane/content/Scenes/Load.json"
if "$prefix/bin/skyvane" --headless --frames 5 --data-dir "$work/data" 2>"$work/log2"; then
    fail "ran without its installed start scene: content came from somewhere else"
fi
grep -q "Load" "$work/log2" || { cat "$work/log2" >&2; fail "no word of the missing scene"; }
echo "install test: ok"
