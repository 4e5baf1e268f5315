#!/bin/sh
# Runs the program's encoder over a game of small scripts beside one larger
# than the script engine compiles (a sparse file, which takes no room on the
# disk), for each size of a table: one byte past the limit and 40 GiB. The
# large one is refused from its size, unread, with the client's words
# ("can't read <path>: it is larger than 4294967295 bytes") and named as not
# encoded on standard error; every small script is encoded and listed, and
# the run exits with 1.
#
#   run-encoder-huge-scripts.sh <encode_scripts>
set -u
encoder=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
game="$work/game"
mkdir -p "$game/sub"
for i in $(seq 1 20); do
  printf 'log("small %s");\n' "$i" > "$game/s$i.js"
done
printf 'log("inner");\n' > "$game/sub/in.js"
out="$work/out.txt"
err="$work/err.txt"

fail() {
  echo "---- standard output ----"
  cat "$out"
  echo "---- standard error ----"
  cat "$err"
  echo "------------------------"
  echo "FAILED: $*"
  exit 1
}

for size in 4294967296 40G; do
  rm -f "$game/big.js"
  truncate -s "$size" "$game/big.js" || fail "no sparse file of $size bytes can be made here"
  timeout 60 "$encoder" "$game" >"$out" 2>"$err"
  rc=$?
  [ "$rc" -eq 1 ] || fail "$size: exit code $rc, expected 1"
  grep -qx "encode_scripts: can't read big.js: it is larger than 4294967295 bytes" "$err" ||
    fail "$size: the large script is not refused with the client's words"
  grep -qx 'encode_scripts: big.js not encoded' "$err" || fail "$size: the large script is not named as not encoded"
  [ "$(wc -l < "$err")" -eq 2 ] || fail "$size: more is named than the large script"
  [ "$(sort "$out" | tr '\n' ' ')" = "$(cd "$game" && ls s*.js sub/in.js | sed 's/$/c/' | sort | tr '\n' ' ')" ] ||
    fail "$size: not every small script is listed as written, or more is"
  for name in $(cat "$out"); do
    [ -s "$game/$name" ] || fail "$size: $name is listed but not written"
  done
  [ -e "$game/big.jsc" ] && fail "$size: big.jsc is made"
done
echo "encoder over scripts larger than the engine compiles: ok"
