#!/bin/sh
# Runs the program's encoder under a file-size limit that one script's ".jsc"
# passes: that script is reported (its name and the cause), its old ".jsc"
# stays whole and no temporary file is left beside it; the other scripts are
# encoded, and the run exits with 1. Without the limit the same folder
# encodes whole.
#
#   run-encoder-over-size-limit.sh <encode_scripts>
set -u
encoder=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
game="$work/game"
mkdir -p "$game/sub"
printf 'log("small");\n' > "$game/a.js"
printf 'log("nested");\n' > "$game/sub/z.js"
# A string of 20,000 characters: its ".jsc" takes some 40 KB.
printf 'var text = "%s";\n' "$(head -c 20000 /dev/zero | tr '\0' x)" > "$game/big.js"
printf 'old byte code\n' > "$game/big.jsc"
out="$work/out.txt"

fail() {
  echo "---- output of the encoder ----"
  cat "$out"
  echo "-------------------------------"
  echo "FAILED: $*"
  exit 1
}

# 16 blocks of this shell's `ulimit -f` (512 or 1024 bytes): far above the
# small scripts' files, far below the big one's.
(ulimit -f 16 && exec "$encoder" "$game") >"$out" 2>&1
rc=$?
[ "$rc" -eq 1 ] || fail "exit code $rc under the limit, expected 1"
grep -qx 'encode_scripts: big.js not encoded' "$out" || fail "the script is not named"
grep -q 'big\.jsc is not written: .*(File too large); the old file is kept$' "$out" || fail "the cause is not given"
[ "$(cat "$game/big.jsc")" = "old byte code" ] || fail "the old big.jsc is not kept"
[ -z "$(find "$game" -name '*.writing')" ] || fail "a temporary file is left: $(find "$game" -name '*.writing')"
for name in a.jsc sub/z.jsc; do
  grep -qx "$name" "$out" || fail "$name is not listed as written"
  [ -s "$game/$name" ] || fail "$name is not written"
done

"$encoder" "$game" >"$out" 2>&1 || fail "exit code $? without the limit"
grep -qx 'big.jsc' "$out" || fail "big.jsc is not written without the limit"
echo "encoder over the size limit: ok"
