#!/bin/sh
# Runs the program's encoder over a game whose ".jsc" names are symbolic
# links (one to a file outside the game folder, one to nothing there yet) or
# a hard link to a file outside (in a folder the encoder may not write as
# nobody, where it would write the file in place), and whose ".js" names are
# a FIFO, a socket, a link to a device and a link to nothing: each is named
# as not encoded with the cause, the links stay as they are, nothing outside
# the folder is written or made, no read waits on the FIFO, the plain script
# is encoded, and the run exits with 1.
#
#   run-encoder-links.sh <encode_scripts>
#
# Run as the user running the test, and as root also as "nobody" (setpriv)
# where that can be done.
set -u
encoder=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
out="$work/out.txt"

fail() {
  echo "---- output of the encoder ($1) ----"
  cat "$out"
  echo "-------------------------------"
  shift
  echo "FAILED: $*"
  exit 1
}

# A fresh game and the folder outside it, owned by the given user.
lay_out() {
  rm -rf "$work/game" "$work/outside"
  mkdir -p "$work/game" "$work/outside"
  game="$work/game"
  printf 'log("plain");\n' > "$game/plain.js"
  printf 'log("linked");\n' > "$game/linked.js"
  printf 'not byte code\n' > "$work/outside/target.jsc"
  ln -s "$work/outside/target.jsc" "$game/linked.jsc"
  printf 'log("dangling");\n' > "$game/dangling.js"
  ln -s "$work/outside/made.jsc" "$game/dangling.jsc"
  mkfifo "$game/fifo.js"
  python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$game/socket.js" || exit 1
  ln -s /dev/null "$game/device.js"
  ln -s "$work/outside/gone.js" "$game/gone.js"
  mkdir "$game/kept"
  printf 'log("held");\n' > "$game/kept/held.js"
  printf 'not byte code\n' > "$work/outside/held.jsc"
  ln "$work/outside/held.jsc" "$game/kept/held.jsc"
  chown -R -h "$1" "$game" "$work/outside"
  # Root's, so that nobody may make no temporary file in it.
  chown root:root "$game/kept"
}

# The encoder run as a user (a command prefix) over a fresh game.
check_as() {
  who=$1
  shift
  lay_out "$who"
  ls -la "$work/outside" > "$work/outside-before.txt"
  timeout 60 "$@" "$encoder" "$game" >"$out" 2>&1
  rc=$?
  [ "$rc" -eq 1 ] || fail "$who" "exit code $rc, expected 1"
  for name in linked dangling; do
    grep -qx "cocos2d: $game/$name.jsc is not written: it is a symbolic link, which is not written through" "$out" ||
      fail "$who" "$name.jsc is not named as a link not written through"
    grep -qx "encode_scripts: $name.js not encoded" "$out" || fail "$who" "$name.js is not named as not encoded"
    grep -qx "$name.jsc" "$out" && fail "$who" "$name.jsc is listed as written"
    [ -L "$game/$name.jsc" ] || fail "$who" "the link $name.jsc is not left as it is"
  done
  several="it has other names (hard links), through which it is not written"
  grep -qx "cocos2d: $game/kept/held.jsc is not written: $several" "$out" ||
    fail "$who" "held.jsc is not named as a file of several names not written"
  grep -qx "encode_scripts: kept/held.js not encoded" "$out" || fail "$who" "held.js is not named as not encoded"
  for name in target held; do
    [ "$(cat "$work/outside/$name.jsc")" = "not byte code" ] || fail "$who" "the file outside is written through $name.jsc"
  done
  [ -e "$work/outside/made.jsc" ] && fail "$who" "a file is made outside through the dangling link"
  ls -la "$work/outside" | cmp -s - "$work/outside-before.txt" || fail "$who" "the folder outside changed"
  for row in "fifo:it is a FIFO, not a regular file" "socket:it is a socket, not a regular file" \
             "device:it is a device, not a regular file" "gone:No such file or directory"; do
    name=${row%%:*}
    grep -qx "encode_scripts: $name.js cannot be read (${row#*:})" "$out" || fail "$who" "$name.js is not named with the cause"
    grep -qx "encode_scripts: $name.js not encoded" "$out" || fail "$who" "$name.js is not named as not encoded"
    [ -e "$game/$name.jsc" ] && fail "$who" "$name.jsc is made"
  done
  grep -qx 'plain.jsc' "$out" || fail "$who" "plain.jsc is not listed as written"
  [ -s "$game/plain.jsc" ] || fail "$who" "plain.jsc is not written"
  [ -z "$(find "$work" -name '*.writing')" ] || fail "$who" "a temporary file is left"
  echo "as $who: ok"
}

check_as "$(id -un)"
if [ "$(id -u)" -eq 0 ]; then
  if setpriv --reuid=nobody --regid=nogroup --clear-groups "$encoder" >/dev/null 2>&1; [ $? -eq 2 ]; then
    check_as nobody setpriv --reuid=nobody --regid=nogroup --clear-groups
  else
    echo "as nobody: skipped (setpriv, or the build folder out of its reach)"
  fi
fi
echo "encoder over links and special files: ok"
