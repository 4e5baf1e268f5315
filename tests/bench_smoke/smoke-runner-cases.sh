#!/bin/bash
# Runs the benchmarks' smoke runner on stand-in programs, one a case: what
# the program prints and its exit status, and whether the runner passes it.
# Usage: smoke-runner-cases.sh RUN_SMOKE
runner=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
failures=0

# check NAME EXPECTED(pass|fail) EXIT_STATUS LINES...
check() {
    local name=$1 expected=$2 status=$3
    shift 3
    local program=$folder/$name
    { echo '#!/bin/bash'; printf 'echo %q\n' "$@"; echo "exit $status"; } >"$program"
    chmod +x "$program"
    local outcome=pass
    "$runner" "$program" '^ratio [0-9.]+ \(target' >/dev/null || outcome=fail
    if [ "$outcome" != "$expected" ]; then
        echo "FAIL: $name: the runner gave $outcome, expected $expected"
        failures=$((failures + 1))
    fi
}

check met pass 0 'ratio 1.20 (target <= 3)' 'target met'
check missed pass 0 'ratio 4.10 (target <= 3)' 'TARGET MISSED'
check no_verdict fail 0 'ratio 1.20 (target <= 3)'
check verdict_not_last fail 0 'ratio 1.20 (target <= 3)' 'target met' 'done'
check no_figure fail 0 'target met'
check failed_run fail 1 'ratio 1.20 (target <= 3)' 'target met'
[ "$failures" -eq 0 ] && echo "all cases as expected"
exit "$failures"
