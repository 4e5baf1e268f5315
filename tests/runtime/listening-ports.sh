#!/bin/sh
# The plain client listens on no port. With ENGINE_RUNTIME=1 it listens on
# three (console, uploads, debugger), every one bound to 127.0.0.1. The
# sockets are read from the kernel's tables, never by connecting. The game
# has no debugger script, which the runtime logs as an engine line.
#
#   listening-ports.sh <client> <game folder>
set -u
client=$1
game=$2
work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data" ENGINE_HEADLESS=1 ENGINE_FRAME_LIMIT=100000

# "address:port" (hexadecimal, as /proc lists them) of every listening TCP
# socket that the process holds.
listening() {
    inodes=$(ls -l "/proc/$1/fd" 2>/dev/null | sed -n 's/.*socket:\[\([0-9]*\)\].*/\1/p')
    for inode in $inodes; do
        awk -v inode="$inode" '$10 == inode && $4 == "0A" { print FILENAME " " $2 }' /proc/net/tcp /proc/net/tcp6
    done
}

fail() {
    cat "$work/out.txt"
    echo "FAILED: $*"
    exit 1
}

start() {
    mkdir -p "$work/run$1"
    (cd "$game" && XDG_RUNTIME_DIR="$work/run$1" ENGINE_RUNTIME=$1 exec "$client") >"$work/out.txt" 2>&1 &
    pid=$!
}

stop() {
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=""
}

# The plain client: its entry script runs, and no socket listens.
start 0
tries=0
until grep -q "the entry script ran" "$work/out.txt"; do
    tries=$((tries + 1))
    [ "$tries" -le 600 ] && kill -0 "$pid" 2>/dev/null || fail "the plain client did not start"
    sleep 0.1
done
sleep 1
[ -z "$(listening "$pid")" ] || fail "the plain client listens: $(listening "$pid")"
stop

# The runtime: three listening sockets, all on 127.0.0.1 (0100007F).
start 1
tries=0
until [ "$(listening "$pid" | wc -l)" -ge 3 ]; do
    tries=$((tries + 1))
    [ "$tries" -le 600 ] && kill -0 "$pid" 2>/dev/null || fail "the runtime did not listen on three ports: $(listening "$pid")"
    sleep 0.1
done
found=$(listening "$pid")
echo "$found"
[ "$(echo "$found" | wc -l)" -eq 3 ] || fail "more than three listening sockets"
echo "$found" | grep -v -q "^/proc/net/tcp 0100007F:" && fail "a socket listens beyond 127.0.0.1"
grep -q "the entry script ran" "$work/out.txt" && fail "the runtime ran the entry script before its button"
# This game has no debugger script: the engine says so once, and no script
# error is reported for it.
[ "$(grep -c "the debugger channel has no script" "$work/out.txt")" -eq 1 ] || fail "no single line on the missing debugger script"
grep -q "^JS: .*TypeError" "$work/out.txt" && fail "a missing debugger script was reported as a script error"
stop
echo "the plain client listens nowhere; the runtime on 127.0.0.1 only, saying once that it has no debugger script"
