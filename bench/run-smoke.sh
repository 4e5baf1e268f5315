#!/bin/bash
# Runs a benchmark program once in its smoke mode and checks that it ends
# cleanly, prints its figure (a line matching the pattern) and ends with its
# verdict line. The verdict itself is not checked: a smoke run's tiny counts
# say nothing about the targets.
# Usage: run-smoke.sh PROGRAM PATTERN
program=$1
pattern=$2
output=$(BENCH_SMOKE=1 "$program")
rc=$?
[ "$rc" -eq 0 ] || { echo "$output"; echo "FAIL: $program exited with $rc"; exit 1; }
echo "$output"
grep -Eq -- "$pattern" <<<"$output" || { echo "FAIL: no line matches '$pattern'"; exit 1; }
last=$(tail -n 1 <<<"$output")
[ "$last" = "target met" ] || [ "$last" = "TARGET MISSED" ] ||
    { echo "FAIL: the last line is not 'target met' or 'TARGET MISSED'"; exit 1; }
