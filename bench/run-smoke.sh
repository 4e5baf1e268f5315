#!/bin/bash
# Runs a benchmark program once in its smoke mode and checks that it ends
# cleanly and prints its figure (a line matching the pattern).
# Usage: run-smoke.sh PROGRAM PATTERN
program=$1
pattern=$2
output=$(BENCH_SMOKE=1 "$program")
rc=$?
[ "$rc" -eq 0 ] || { echo "$output"; echo "FAIL: $program exited with $rc"; exit 1; }
echo "$output"
grep -Eq -- "$pattern" <<<"$output" || { echo "FAIL: no line matches '$pattern'"; exit 1; }
