#!/bin/sh
# Installs what the build needs, builds everything (the benchmarks too) with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test. Exits non-zero when any
# test fails.
set -eu
cd "$(dirname "$0")/.."
./tools/install-deps.sh
# Line tables (-g1) are all the sanitizers' reports need; full debug information
# would make the build folder several times larger and the links slower.
cmake -S . -B build-tests -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG=-g1 \
  -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCLIENT_SANITIZE=ON -DCLIENT_SHARED_LIBS=ON -DCLIENT_BUILD_BENCHMARKS=ON
cmake --build build-tests
ctest --test-dir build-tests --output-on-failure --parallel "$(nproc)" "$@"
