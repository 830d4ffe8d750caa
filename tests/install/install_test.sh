#!/bin/sh
# Installs the build into a temporary prefix, moves that prefix somewhere else (an installed
# game must not care where it lies) and runs the installed game headless there. The game must
# read the installed content: with one scene taken out of the installed copy it has to fail,
# which shows it never falls back to the source tree's content.
#   install_test.sh BUILD_DIR
set -eu
build=$1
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
unset SKYVANE_CONTENT_DIR

SKYVANE_LOG=debug "$prefix/bin/skyvane" --headless --frames 30 --data-dir "$work/data" \
    --screenshot "$work/shot.png" 2>"$work/log" || { cat "$work/log" >&2; fail "the installed game did not run"; }
[ -s "$work/shot.png" ] || fail "no screenshot"
grep -q "content from $prefix/share/skyvane/content" "$work/log" || { cat "$work/log" >&2; fail "content not read from the prefix"; }
[ -s "$work/data/skyvane.log" ] || fail "no log file in the data directory"

rm "$prefix/share/skyvane/content/Scenes/Load.json"
if "$prefix/bin/skyvane" --headless --frames 5 --data-dir "$work/data" 2>"$work/log2"; then
    fail "ran without its installed start scene: content came from somewhere else"
fi
grep -q "Load" "$work/log2" || { cat "$work/log2" >&2; fail "no word of the missing scene"; }
echo "install test: ok"
