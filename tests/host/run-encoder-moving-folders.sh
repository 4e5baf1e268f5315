#!/bin/sh
# Runs the program's encoder again and again over a game while, beside it, a
# loop swaps the game's subfolder for a link to a folder outside the game
# (renaming the subfolder away) and back. The encoder lists the top folder,
# then encodes its many scripts before it goes down: a subfolder swapped
# meanwhile must never lead it outside. Whatever each run finds, nothing is
# made outside, every run ends by itself with 0 or 1, and a run that names
# the subfolder as unreadable gives the cause.
#
#   run-encoder-moving-folders.sh <encode_scripts> <runs>
set -u
encoder=$1
runs=$2
work=$(mktemp -d)
# The swapping below stops once its mark goes.
trap 'rm -f "$work/swapping"; wait; rm -rf "$work"' EXIT
game="$work/game"
outside="$work/outside"
mkdir -p "$game/sub" "$outside"
for i in $(seq 1 30); do
  printf 'var v%s = [%s];\nlog("top %s");\n' "$i" "$(seq -s , 1 200)" "$i" > "$game/top$i.js"
done
printf 'log("inside");\n' > "$game/sub/s.js"
printf 'log("outside");\n' > "$outside/s.js"
out="$work/out.txt"

fail() {
  echo "---- output of the last run ----"
  cat "$out"
  echo "--------------------------------"
  echo "FAILED: $*"
  exit 1
}

# Swaps until told to stop: the subfolder goes away and a link to the
# folder outside takes its name, then the subfolder comes back, each for a
# few milliseconds (far less than a run takes).
touch "$work/swapping"
(
  while [ -e "$work/swapping" ]; do
    mv "$game/sub" "$game/sub.away" && ln -s "$outside" "$game/sub"
    sleep 0.005
    rm -f "$game/sub" && mv "$game/sub.away" "$game/sub"
    sleep 0.005
  done
) &

run=0
while [ "$run" -lt "$runs" ]; do
  run=$((run + 1))
  timeout 60 "$encoder" "$game" >"$out" 2>&1
  rc=$?
  [ "$rc" -eq 0 ] || [ "$rc" -eq 1 ] || fail "run $run: exit code $rc"
  [ -z "$(find "$outside" -name '*.jsc' -o -name '*.writing')" ] || fail "run $run: a file is made outside"
  if grep -q '^encode_scripts: folder sub cannot be read' "$out"; then
    grep -qE '^encode_scripts: folder sub cannot be read \((Too many levels of symbolic links|Not a directory|No such file or directory)\); its scripts are not encoded$' "$out" ||
      fail "run $run: the subfolder is named without its cause"
  fi
  grep -q 'ERROR: .*Sanitizer' "$out" && fail "run $run: sanitizer report"
done
echo "encoder over moving folders: $runs runs, nothing made outside: ok"
