#!/bin/sh
# Kills the client (-9) while its script rewrites a file, run after run, and
# looks at the file and its folder after every kill.
#
#   run-write-kill-test.sh <client> <game folder> <runs>
#
# The game's script rewrites saves/big.txt (in its writable path) over and
# over with 1 MiB of one letter, and prints a line starting "JS: writing"
# once the file is there (a script that fails ends the client after a
# frame). After each kill the file must be whole (1 MiB of one letter), and
# the folder must hold at most one file beside it: what a write cut short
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
size=1048576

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
  [ "$(wc -c <"$saves/big.txt")" -eq "$size" ] || fail "big.txt is $(wc -c <"$saves/big.txt") bytes"
  [ "$(tr -d A <"$saves/big.txt" | wc -c)" -eq 0 ] || [ "$(tr -d B <"$saves/big.txt" | wc -c)" -eq 0 ] ||
    fail "big.txt mixes the two writes"
  beside=$(ls -A "$saves" | grep -v -x -F big.txt)
  [ "$(printf '%s' "$beside" | grep -c .)" -le 1 ] || fail "the folder holds beside big.txt: $beside"
  echo "kill $run: big.txt whole; beside it: ${beside:-nothing}"
  run=$((run + 1))
done
exit 0
