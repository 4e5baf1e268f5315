#!/bin/sh
# Runs the client headless in a game folder and checks what its scripts print.
#
#   run-script-test.sh <client> <game folder>
#
# The folder's expected.txt lists lines that must appear in the output, in that
# order, each as a whole line (blank lines and lines starting with '#' are
# ignored; a line starting with "~ " is an extended regular expression). The run fails when a line is missing, when the client exits with
# a code other than $EXPECT_EXIT (0 by default), when a script prints a line
# starting with "JS: FAIL", when a native breaks the rule of failed calls
# (the test build's "jsb: FAULT" line, manual/FailedCalls.h), when a line matches one of the extended regular
# expressions of the folder's unexpected.txt (when it has one), or when a
# sanitizer reports an error. Each run gets
# its own lock folder, so parallel tests never see each other's instance lock.
# When the folder holds pixels.txt, the last frame (or frame $CAPTURE_FRAME) is
# captured and its points are checked with $PIXEL_CHECK: the file's first
# line is the tolerance, every other line a point "x,y=r,g,b,a" (origin top left).
# With $CHECK_DIR set, expected.txt and pixels.txt come from that folder (a
# game folder that holds no test files, such as a sample).
set -u
client=$1
game=$2
checks=${CHECK_DIR:-$game}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/run"
out="$work/out.txt"

# Freed memory is overwritten, so that a read of memory already freed in code
# the sanitizer does not see (the C++ library's containers, the script
# engine's collector) crashes instead of finding the old values; a test's own
# setting comes last and wins.
export ASAN_OPTIONS="max_free_fill_size=4096${ASAN_OPTIONS:+:$ASAN_OPTIONS}"

capture=""
if [ -f "$checks/pixels.txt" ]; then
  capture="$work/frame.png"
  export ENGINE_CAPTURE="$capture@${CAPTURE_FRAME:-${ENGINE_FRAME_LIMIT:-1}}"
fi

(
  cd "$game" || exit 99
  XDG_RUNTIME_DIR="$work/run" XDG_DATA_HOME="$work/data" ENGINE_HEADLESS=1 TEST_TMPDIR="$work" \
    "$client" >"$out" 2>&1
)
rc=$?

fail() {
  echo "---- output of the client ----"
  cat "$out"
  echo "------------------------------"
  echo "FAILED: $*"
  exit 1
}

[ "$rc" -eq "${EXPECT_EXIT:-0}" ] || fail "exit code $rc, expected ${EXPECT_EXIT:-0}"
grep -q -E 'ERROR: (Address|Leak)Sanitizer|WARNING: ThreadSanitizer|runtime error:' "$out" && fail "sanitizer report"
grep -q '^JS: FAIL' "$out" && fail "the script reported a failure"
grep -q '^jsb: FAULT' "$out" && fail "a native broke the rule of failed calls: $(grep -m 1 '^jsb: FAULT' "$out")"
if [ -f "$game/unexpected.txt" ]; then
  grep -v -e '^#' -e '^$' "$game/unexpected.txt" > "$work/unexpected.txt"
  grep -q -E -f "$work/unexpected.txt" "$out" && fail "an unexpected line: $(grep -m 1 -E -f "$work/unexpected.txt" "$out")"
fi

if [ -n "$capture" ]; then
  grep -v -e '^#' -e '^$' "$checks/pixels.txt" > "$work/pixels.txt"
  # shellcheck disable=SC2046
  "$PIXEL_CHECK" "$capture" $(cat "$work/pixels.txt") >>"$out" 2>&1 || fail "captured pixels differ"
fi

expected="$checks/expected.txt"
[ -f "$expected" ] || fail "no expected.txt in $checks"
line_no=1
grep -v -e '^#' -e '^$' "$expected" > "$work/expected.txt"
while IFS= read -r want; do
  case "$want" in
    "~ "*) found=$(tail -n +"$line_no" "$out" | grep -n -x -E -m 1 -e "${want#\~ }" | cut -d: -f1) ;;
    *) found=$(tail -n +"$line_no" "$out" | grep -n -x -F -m 1 -e "$want" | cut -d: -f1) ;;
  esac
  [ -n "$found" ] || fail "missing (in order): $want"
  line_no=$((line_no + found))
done < "$work/expected.txt"
cat "$out"
exit 0
