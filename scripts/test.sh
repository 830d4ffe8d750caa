#!/usr/bin/env bash
# Builds the test configuration (AddressSanitizer + UndefinedBehaviorSanitizer), installing what
# it needs, and runs every test through CTest (each test in a process of its own); then the whole
# suite once more in a single process under the sanitizers (state one test leaves behind for the
# next shows there), and a Release build's suite, by CTest and in one process (optimised code
# reuses freed memory at once, so a dangling pointer that is harmless in Debug shows there).
# Last, the web build is made and played in a headless browser (scripts/web.sh --test).
# With arguments, only the sanitizer CTest run, with the arguments passed on (`-R Upgrade`).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$here/build/test"
release="$here/build/rel"
jobs="$(nproc 2>/dev/null || echo 2)"
"$here/scripts/setup.sh" "$build" -DCMAKE_BUILD_TYPE=Debug -DSKYVANE_SANITIZE=ON -DSKYVANE_BENCH=ON
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$here/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
(cd "$build" && ctest --output-on-failure -j "$jobs" "$@")
[ $# -gt 0 ] && exit 0

echo "test: the whole suite in one process, sanitizers on"
(cd "$build" && ./skyvane_tests --gtest_brief=1)

echo "test: Release"
"$here/scripts/setup.sh" "$release" -DCMAKE_BUILD_TYPE=Release -DSKYVANE_BENCH=OFF
(cd "$release" && ctest --output-on-failure -j "$jobs")
echo "test: the whole Release suite in one process"
(cd "$release" && ./skyvane_tests --gtest_brief=1)

# The web build, played in Debian's chromium (SKYVANE_SKIP_WEB=1 leaves it out).
if [ "${SKYVANE_SKIP_WEB:-0}" != 1 ]; then
    echo "test: the web build in a browser"
    "$here/scripts/web.sh" --test
fi
