#!/bin/sh
# Runs a script test (see tests/run-script-test.sh) against a loopback peer.
#
#   run-peer-script-test.sh <python> <peer script> <client> <game folder> [peer arguments...]
#
# The peer starts first and prints "port N" for the free port of 127.0.0.1 it
# listens on. The game folder is copied into a folder of the run beside a
# "peer.js" that sets `peerPort`, which the game's scripts require. When the
# folder holds peer-expected.txt, each of its lines must also be a whole line
# that the peer printed (blank lines and lines starting with '#' are ignored).
set -u
python=$1
peer=$2
client=$3
game=$4
shift 4
work=$(mktemp -d)
peer_pid=""
finish() {
  [ -z "$peer_pid" ] || kill "$peer_pid" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT

fail() {
  echo "---- output of the peer ----"
  cat "$work/peer.txt"
  echo "----------------------------"
  echo "FAILED: $*"
  exit 1
}

# The peer ends when the write end of its input closes, however this run ends.
mkfifo "$work/peer-in"
"$python" -u "$peer" "$@" <"$work/peer-in" >"$work/peer.txt" 2>&1 &
peer_pid=$!
exec 3>"$work/peer-in"

# Waits up to ten seconds for a whole line of the peer: a fixed text (-F) or an
# extended regular expression (-E).
wait_for_peer_line() {
  tries=0
  while ! grep -q -x "$1" -e "$2" "$work/peer.txt"; do
    tries=$((tries + 1))
    [ "$tries" -le 200 ] || return 1
    sleep 0.05
  done
}

wait_for_peer_line -E 'port [0-9]+' || fail "the peer did not start"

port=$(sed -n 's/^port \([0-9]*\)$/\1/p' "$work/peer.txt" | head -n 1)
cp -R "$game" "$work/game"
echo "var peerPort = $port;" >"$work/game/peer.js"

"$(dirname "$0")/run-script-test.sh" "$client" "$work/game" || fail "the script test failed"

if [ -f "$game/peer-expected.txt" ]; then
  grep -v -e '^#' -e '^$' "$game/peer-expected.txt" >"$work/peer-expected.txt"
  while IFS= read -r want; do
    wait_for_peer_line -F "$want" || fail "the peer did not print: $want"
  done <"$work/peer-expected.txt"
fi
echo "---- output of the peer ----"
cat "$work/peer.txt"
exit 0
