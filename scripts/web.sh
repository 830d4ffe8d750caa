#!/usr/bin/env bash
# Builds Skyvane for the browser into build/web/ (index.html, skyvane.js, skyvane.wasm and the
# content with its font as the preloaded data package skyvane.data), installing what it needs.
#
#   scripts/web.sh              build
#   scripts/web.sh --serve      build, then serve build/web/ on http://127.0.0.1:PORT/ (PORT:
#                               SKYVANE_WEB_PORT, default 8000) until Ctrl-C
#   scripts/web.sh --test       build, then run the browser test (tests/web/) in Debian's chromium
#
# The WebAssembly libraries are built once from Debian's source packages by scripts/web-deps.sh
# and kept in ~/.cache/skyvane-web-deps (SKYVANE_WEB_DEPS), keyed by their versions.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
action="${1:-build}"
case "$action" in build | --serve | --test) ;; *)
    echo "usage: scripts/web.sh [--serve | --test]" >&2
    exit 2
    ;;
esac

packages=(emscripten dpkg-dev cmake nodejs npm python3 fonts-dejavu-core
    libglm-dev nlohmann-json3-dev libcli11-dev libfmt-dev)
[ "$action" = --test ] && packages+=(chromium)
missing=()
for p in "${packages[@]}"; do
    # node and npm may come from elsewhere than Debian; what counts is that they run.
    case "$p" in nodejs | npm) command -v "${p/js/}" >/dev/null 2>&1 && continue ;; esac
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# The libraries' sources come from Debian's source packages of the same suite.
src_list=/etc/apt/sources.list.d/skyvane-web-src.sources
need_src=0
apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version:' || need_src=1

if [ ${#missing[@]} -gt 0 ] || [ $need_src = 1 ]; then
    if [ "$(id -u)" != 0 ]; then
        echo "web: run as root once, or install these and add a deb-src entry for Debian's main:"
        echo "  sudo apt-get install -y ${missing[*]}"
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    if [ $need_src = 1 ]; then
        suite="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
        cat >"$src_list" <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $suite $suite-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
        echo "web: added the deb-src entry $src_list"
    fi
    apt-get update -qq
    if [ ${#missing[@]} -gt 0 ]; then
        echo "web: installing ${missing[*]}"
        apt-get install -y -qq "${missing[@]}" >/dev/null
    fi
fi

# Emscripten's node tools look for Debian's node modules (acorn) when node is not Debian's.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

deps="$("$here/scripts/web-deps.sh" | tail -1)"
build="$here/build/web-cmake"
out="$here/build/web"
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 6 ] && jobs=6
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
emcmake cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSKYVANE_WEB_DEPS="$deps" \
    -DSKYVANE_PCH=OFF -DCMAKE_RUNTIME_OUTPUT_DIRECTORY="$out" "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$jobs" --target skyvane
echo "web: built $out (index.html, skyvane.js, skyvane.wasm, skyvane.data)"

case "$action" in
--serve)
    exec node "$here/tests/web/serve.mjs" "$out" "${SKYVANE_WEB_PORT:-8000}"
    ;;
--test)
    cd "$here/tests/web"
    # The browser test's one npm package, at the version package-lock.json records.
    [ -d node_modules/puppeteer-core ] || PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --silent
    exec node --test browser.test.mjs
    ;;
esac
