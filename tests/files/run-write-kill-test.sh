#!/bin/sh
# Kills the client (-9) while its script rewrites a file, run after run, and
# looks at the file and its folder after every kill.
#
#   run-write-kill-test.sh <client> <game folder> <runs>
#
# The game's script rewrites a file in "saves" of its writable path over and
# over, and prints a line starting "JS: writing" once the file is there (a
# script that fails ends the client after a frame). After each kill the
# game's after-kill.sh, given that folder, prints what is wrong with it, if
# anything: the file must be one whole write, and what a write cut short
# leaves is taken up by the next write, never piled up.
set -u
client=$1
game=$2
runs=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/run"
out="$work/out.txt"
saves="$work/data/client/saves"

fail() {
  echo "---- output of the client ----"
  cat "$out"
  echo "------------------------------"
  echo "FAILED (run $run): $*"
  exit 1
}

run=1
while [ "$run" -le "$runs" ]; do
  (
    cd "$game" || exit 99
    XDG_RUNTIME_DIR="$work/run" XDG_DATA_HOME="$work/data" ENGINE_HEADLESS=1 ENGINE_FRAME_LIMIT=1 exec "$client"
  ) >"$out" 2>&1 &
  pid=$!
  polls=0
  until grep -q '^JS: writing' "$out"; do
    kill -0 "$pid" 2>/dev/null || fail "the client ended before it started writing"
    polls=$((polls + 1))
    [ "$polls" -lt 1200 ] || fail "no \"JS: writing\" line after 60 s"
    sleep 0.05
  done
  # A different moment of the writes each run: 50 to 240 ms after the line.
  sleep "0.$(printf %02d $(((run * 7) % 20 + 5)))"
  { kill -9 "$pid" && wait "$pid"; } 2>/dev/null
  grep -q '^JS: FAIL' "$out" && fail "the script reported a failure"
  problem=$(sh "$game/after-kill.sh" "$saves")
  [ -z "$problem" ] || fail "$problem"
  echo "kill $run: the saved file is whole; the folder holds: $(ls -A "$saves" | tr '\n' ' ')"
  run=$((run + 1))
done
exit 0
