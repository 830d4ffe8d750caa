#!/usr/bin/env bash
# Builds the stored-file fuzzer with clang's libFuzzer (outside the CMake build) and runs it: each
# input goes through a real data directory (prefs.json -> keys -> save document -> save -> restart).
#   tools/fuzz/run.sh [seconds=60] [extra libFuzzer flags...]   (e.g. -runs=1000000)
# Needs clang++ with libFuzzer and pugixml/fmt/nlohmann-json headers; on Debian:
#   sudo apt-get install clang-14 libclang-rt-14-dev libpugixml-dev libfmt-dev nlohmann-json3-dev
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
seconds="${1:-60}"
shift || true

cxx="${CXX_FUZZ:-}"
if [[ -z "$cxx" ]]; then
    for c in clang++-14 clang++; do
        if command -v "$c" >/dev/null 2>&1; then cxx="$c"; break; fi
    done
fi
if [[ -z "$cxx" ]]; then
    echo "clang++ not found: sudo apt-get install clang-14 libclang-rt-14-dev" >&2
    exit 1
fi
if ! echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long){return 0;}' |
    "$cxx" -x c++ -fsanitize=fuzzer - -o /dev/null 2>/dev/null; then
    echo "$cxx cannot link libFuzzer: sudo apt-get install libclang-rt-14-dev" >&2
    exit 1
fi

out="$root/build/fuzz"
mkdir -p "$out/corpus_save_document"
bin="$out/fuzz_save_document"
echo "building $bin"
"$cxx" -std=c++20 -g "${FUZZ_OPT:--O2}" -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined ${FUZZ_FLAGS:-} \
    -I"$root" \
    "$here/fuzz_save_document.cpp" \
    "$root"/data/{SaveXml,Preference,DataGame,Profile,Part,StageInfo}.cpp \
    "$root"/engine/{Log,PrefStore}.cpp \
    -lpugixml -lfmt -o "$bin"

echo "running for ${seconds}s"
# New finds go to the build corpus; the committed seeds are read only.
"$bin" -max_total_time="$seconds" -max_len=16384 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -dict="$here/save_document.dict" -artifact_prefix="$out/" \
    "$out/corpus_save_document" "$here/seeds_save_document" "$@"
