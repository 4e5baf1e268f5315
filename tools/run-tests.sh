#!/bin/sh
# Installs what the build needs, builds everything (the benchmarks too) with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test; then runs the tests that
# start threads again under ThreadSanitizer. Exits non-zero when any test
# fails.
set -eu
cd "$(dirname "$0")/.."
./tools/install-deps.sh
# Line tables (-g1) are all the sanitizers' reports need; full debug information
# would make the build folder several times larger and the links slower.
cmake -S . -B build-tests -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG=-g1 \
  -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCLIENT_SANITIZE=ON -DCLIENT_SHARED_LIBS=ON -DCLIENT_BUILD_BENCHMARKS=ON
cmake --build build-tests
status=0
ctest --test-dir build-tests --output-on-failure --parallel "$(nproc)" "$@" || status=$?

# The tests that start threads (ctest label "threads") again under
# ThreadSanitizer, so that a new race fails: a build of only the programs they
# run, optimised a little (-O1) so that they run at a usable speed.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_C_FLAGS_DEBUG=-g1 -O1" \
  "-DCMAKE_CXX_FLAGS_DEBUG=-g1 -O1" -DCLIENT_SANITIZE_THREAD=ON -DCLIENT_SHARED_LIBS=ON -DCLIENT_BUILD_BENCHMARKS=OFF
# shellcheck disable=SC2046
cmake --build build-tsan --target $(python3 tools/threads-targets.py build-tsan)
ctest --test-dir build-tsan -L threads --output-on-failure --parallel "$(nproc)" "$@" || status=$?
exit "$status"
