#!/bin/sh
# Builds the libFuzzer targets with clang and runs each for a bounded time.
#
# usage: fuzz/run.sh [seconds-per-target] [build-folder]
#   seconds-per-target  default 60
#   build-folder        default build-fuzz beside the source tree
# Environment: NUV_FUZZ_RSS_MB (memory limit per target, default 2048), NUV_FUZZ_JOBS
# (ninja jobs, default 2).
#
# New inputs go to <build-folder>/fuzz-corpus/<target>/, crashes to
# <build-folder>/fuzz-artifacts/. The seed corpus in fuzz/corpus/ is only read. Exits
# non-zero when a target fails to build or finds a crash, leak or timeout.
set -eu

seconds=${1:-60}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${2:-"$source_dir/../build-fuzz"}
rss_mb=${NUV_FUZZ_RSS_MB:-2048}
jobs=${NUV_FUZZ_JOBS:-2}
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer"

CC=clang CXX=clang++ cmake -S "$source_dir" -B "$build_dir" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUV_FUZZERS=ON -DNUV_BENCHMARKS=OFF \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" >/dev/null

status=0
for target in nuv_fuzz_tlv_unpack:tlv nuv_fuzz_load_settings:settings nuv_fuzz_load_history:history nuv_fuzz_load_gif:gif \
              nuv_fuzz_show_history:history nuv_fuzz_oscar_stream:oscar; do
    name=${target%%:*}
    seeds="$source_dir/fuzz/corpus/${target#*:}"
    ninja -C "$build_dir" -j "$jobs" "$name"
    corpus="$build_dir/fuzz-corpus/$name"
    artifacts="$build_dir/fuzz-artifacts"
    mkdir -p "$corpus" "$artifacts"
    echo "== $name: $seconds s"
    if ! "$build_dir/fuzz/$name" -max_total_time="$seconds" -rss_limit_mb="$rss_mb" -timeout=10 \
        -print_final_stats=1 -artifact_prefix="$artifacts/$name-" "$corpus" "$seeds"; then
        echo "== $name FAILED (see $artifacts)"
        status=1
    fi
done
exit $status
