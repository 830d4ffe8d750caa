#!/usr/bin/env bash
# Builds the C libraries the web build links (SDL2, SDL2_image, SDL2_ttf with freetype,
# SDL2_mixer, pugixml, zlib) for WebAssembly from Debian's source packages, with emcmake.
# Emscripten's own ports download their sources while building, which we cannot rely on.
#
# The result is kept outside the build tree, in one folder per set of versions (the
# emscripten version and every source package's), so a second build, a fresh clone or
# another work tree on the same machine reuses it:
#
#     ${SKYVANE_WEB_DEPS:-$HOME/.cache/skyvane-web-deps}/<key>/{include,lib}
#
# Prints the prefix on its last line. Needs the deb-src entry scripts/web.sh adds.
set -euo pipefail

root="${SKYVANE_WEB_DEPS:-$HOME/.cache/skyvane-web-deps}"
sources=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype pugixml zlib)
jobs="${SKYVANE_WEB_JOBS:-$(nproc 2>/dev/null || echo 2)}"
[ "$jobs" -gt 6 ] && jobs=6

version_of() { apt-cache showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -1; }

emver="$(emcc --version 2>/dev/null | sed -n '1s/.* \([0-9][0-9.]*\) .*/\1/p')"
[ -n "$emver" ] || { echo "web-deps: emcc not found" >&2; exit 1; }
key="em$emver"
declare -A ver
for s in "${sources[@]}"; do
    v="$(version_of "$s")"
    [ -n "$v" ] || { echo "web-deps: no source package '$s' (is the deb-src entry there? run apt-get update)" >&2; exit 1; }
    ver[$s]="$v"
    key="$key-$s-$v"
done
# The recipe below is part of the key: changing how a library is built builds it again.
recipe="$(sha256sum "${BASH_SOURCE[0]}" | cut -c1-12)"
key="$(printf '%s-%s' "$key" "$recipe" | sha256sum | cut -c1-16)"
prefix="$root/$key"

if [ -f "$prefix/.complete" ]; then
    echo "web-deps: reusing $prefix" >&2
    echo "$prefix"
    exit 0
fi

work="$root/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work/src" "$prefix"
cd "$work/src"
for s in "${sources[@]}"; do
    echo "web-deps: fetching the source of $s ${ver[$s]}" >&2
    apt-get source -qq "$s=${ver[$s]}" >/dev/null 2>"$work/apt-source-$s.log" ||
        { echo "web-deps: apt-get source $s failed:" >&2; cat "$work/apt-source-$s.log" >&2; exit 1; }
done

srcdir() { find "$work/src" -maxdepth 1 -mindepth 1 -type d -iname "$1*" | head -1; }

export EM_PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
common=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS=-O2)

build() { # name source-dir cmake-options...
    local name="$1" dir="$2"
    shift 2
    echo "web-deps: building $name" >&2
    local log="$work/$name.log"
    {
        emcmake cmake -S "$dir" -B "$work/build-$name" "${common[@]}" "$@" &&
            cmake --build "$work/build-$name" -j "$jobs" &&
            cmake --install "$work/build-$name"
    } >"$log" 2>&1 || { echo "web-deps: $name failed; the end of $log:" >&2; tail -40 "$log" >&2; exit 1; }
}

build SDL2 "$(srcdir libsdl2-2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
# zlib's own CMake file names Windows resources Debian's source leaves out: its few files are
# compiled directly.
build_zlib() {
    local dir="$1" obj="$work/build-zlib"
    echo "web-deps: building zlib" >&2
    mkdir -p "$obj" "$prefix/include" "$prefix/lib"
    local f
    for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees \
        trees uncompr zutil; do
        emcc -O2 -DHAVE_UNISTD_H -c "$dir/$f.c" -o "$obj/$f.o" 2>>"$work/zlib.log" ||
            { echo "web-deps: zlib failed:" >&2; tail -20 "$work/zlib.log" >&2; exit 1; }
    done
    emar rcs "$prefix/lib/libz.a" "$obj"/*.o
    cp "$dir/zlib.h" "$dir/zconf.h" "$prefix/include/"
}
build_zlib "$(srcdir zlib-)"
# freetype reads gzip-compressed fonts with this zlib (its own copy would clash with it).
build freetype "$(srcdir freetype-)" -DFT_REQUIRE_ZLIB=ON -DZLIB_INCLUDE_DIR="$prefix/include" \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build SDL2_image "$(srcdir libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON \
    -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
    -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
build SDL2_ttf "$(srcdir libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
build SDL2_mixer "$(srcdir libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2MIXER_FLAC=OFF \
    -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_CMD=OFF
build pugixml "$(srcdir pugixml-)" -DPUGIXML_BUILD_TESTS=OFF

touch "$prefix/.complete"
rm -rf "$work"
echo "web-deps: built into $prefix" >&2
echo "$prefix"
