#!/bin/sh
# Builds one fuzz target with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer (in build-fuzz/) and runs it on one core.
#
#   tools/fuzz.sh TARGET SECONDS [libFuzzer options...]
#
# TARGET is a name given to client_add_fuzz_target in fuzz/CMakeLists.txt.
# The checked-in corpus fuzz/corpus/TARGET seeds the run; the inputs it finds
# go to build-fuzz/corpus/TARGET, and an input that crashes the target to
# build-fuzz/crashes/TARGET/. Add every crashing input to fuzz/corpus/TARGET
# with its fix: the test command replays that corpus.
set -eu
cd "$(dirname "$0")/.."
[ $# -ge 2 ] || { echo "usage: tools/fuzz.sh TARGET SECONDS [libFuzzer options...]" >&2; exit 2; }
target=$1
seconds=$2
shift 2
build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCLIENT_SANITIZE=ON \
  -DCLIENT_FUZZ=ON -DCLIENT_BUILD_TESTS=OFF -DCLIENT_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target "fuzz_$target" -j 4
mkdir -p "$build/corpus/$target" "$build/crashes/$target"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$PWD/fuzz/ubsan-suppressions.txt"
exec "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="$build/crashes/$target/" "$@" "$build/corpus/$target" "fuzz/corpus/$target"
