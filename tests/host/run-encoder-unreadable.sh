#!/bin/sh
# Runs the program's encoder as an ordinary user over a game holding a
# script and a folder that the user cannot read: each is named with the
# cause, the script's old ".jsc" stays, every other script is encoded (an
# empty one too), and the run exits with 1. The client then run as that user
# on the game does not take the unreadable script for an empty one: its
# `require` throws, naming the cause.
#
#   run-encoder-unreadable.sh <encode_scripts> <client>
#
# As root the encoder and the client run as "nobody" (setpriv), as root can
# read every file; the test is skipped (exit 77) when that cannot be done.
set -u
encoder=$1
client=$2
work=$(mktemp -d)
trap 'chmod -R u+rwX "$work"; rm -rf "$work"' EXIT
game="$work/game"
mkdir -p "$game/closed" "$game/later"
printf 'log("a");\n' > "$game/a.js"
: > "$game/empty.js"
printf 'log("later");\n' > "$game/later/late.js"
printf 'log("inside");\n' > "$game/closed/inner.js"
printf 'log("FAIL the locked script ran");\n' > "$game/locked.js"
printf 'old byte code\n' > "$game/locked.jsc"
cat > "$game/main.js" <<'EOF'
try {
    require("locked.js");
    log("FAIL require of the locked script went through");
} catch (e) {
    log("require of the locked script: " + e.message);
}
EOF
out="$work/out.txt"

fail() {
  echo "---- output ----"
  cat "$out"
  echo "----------------"
  echo "FAILED: $*"
  exit 1
}

if [ "$(id -u)" -eq 0 ]; then
  as_user() { setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; }
  chmod 755 "$work"
  chown -R nobody:nogroup "$game"
  chown root:root "$game/locked.js" "$game/closed"
  chmod 600 "$game/locked.js"
  chmod 700 "$game/closed"
  as_user "$encoder" >/dev/null 2>&1
  if [ $? -ne 2 ]; then
    echo "SKIPPED: the encoder cannot be run as nobody here (setpriv, or the build folder out of its reach)"
    exit 77
  fi
else
  as_user() { "$@"; }
  chmod 000 "$game/locked.js" "$game/closed"
fi

as_user "$encoder" "$game" >"$out" 2>&1
rc=$?
[ "$rc" -eq 1 ] || fail "exit code $rc, expected 1"
grep -qx 'encode_scripts: locked.js cannot be read (Permission denied)' "$out" || fail "the locked script is not named with the cause"
grep -qx 'encode_scripts: locked.js not encoded' "$out" || fail "the locked script is not reported as not encoded"
grep -qx 'encode_scripts: folder closed cannot be read (Permission denied); its scripts are not encoded' "$out" ||
  fail "the closed folder is not named with the cause"
grep -q '^locked.jsc$' "$out" && fail "locked.jsc is listed as written"
[ "$(cat "$game/locked.jsc")" = "old byte code" ] || fail "the old locked.jsc is not kept"
for name in a.jsc empty.jsc main.jsc later/late.jsc; do
  grep -qx "$name" "$out" || fail "$name is not listed as written"
  [ -s "$game/$name" ] || fail "$name is not written"
done
[ -z "$(find "$game" -name '*.writing' 2>/dev/null)" ] || fail "a temporary file is left"

# The client, as the same user, on the encoded game.
mkdir -p "$work/run" "$work/data"
[ "$(id -u)" -eq 0 ] && chown nobody:nogroup "$work/run" "$work/data"
chmod 700 "$work/run"
(
  cd "$game" || exit 99
  XDG_RUNTIME_DIR="$work/run" XDG_DATA_HOME="$work/data" ENGINE_HEADLESS=1 ENGINE_FRAME_LIMIT=2 \
    ASAN_OPTIONS="max_free_fill_size=4096${ASAN_OPTIONS:+:$ASAN_OPTIONS}" as_user "$client"
) >"$out" 2>&1
rc=$?
[ "$rc" -eq 0 ] || fail "client exit code $rc"
grep -q -E 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$out" && fail "sanitizer report"
grep -q '^JS: FAIL' "$out" && fail "the client ran the locked script"
grep -q "^JS: .*can't read .*/locked.js: Permission denied" "$out" || fail "the client does not name the cause"
grep -q '^JS: require of the locked script: .*locked.js' "$out" || fail "require of the locked script does not throw"
echo "encoder over unreadable scripts: ok"
