#!/usr/bin/env bash
# Builds the replay-file fuzzer with clang's libFuzzer (outside the CMake build) and runs it.
#   tools/fuzz/run_replay.sh [seconds=60] [extra libFuzzer flags...]   (e.g. -runs=1000000)
# Needs clang++ with libFuzzer and zlib's headers; on Debian:
#   sudo apt-get install clang-14 libclang-rt-14-dev zlib1g-dev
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

out="$root/build/fuzz"
mkdir -p "$out/corpus_replay"
bin="$out/fuzz_replay"
echo "building $bin"
"$cxx" -std=c++20 -g "${FUZZ_OPT:--O2}" -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined ${FUZZ_FLAGS:-} \
    -I"$root" "$here/fuzz_replay.cpp" "$root/app/ReplayFile.cpp" -lz -o "$bin"

echo "running for ${seconds}s"
# New finds go to the build corpus; the committed seeds are read only. The malloc limit holds the
# reader to its caps: no input may make it ask for more than a replay can hold.
"$bin" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 \
    -print_final_stats=1 -artifact_prefix="$out/" "$out/corpus_replay" "$here/seeds_replay" "$@"
