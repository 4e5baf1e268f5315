#!/bin/sh
# Starts the client, then a second one while the first runs: the second must
# end at once with exit code 0 and print one line, naming the lock file that
# the first holds.
set -u
client=$1
game=$2
work=$(mktemp -d)
mkdir -p "$work/run"
trap 'kill "$first" 2>/dev/null; rm -rf "$work"' EXIT
cd "$game" || exit 1
export XDG_RUNTIME_DIR="$work/run" XDG_DATA_HOME="$work/data" ENGINE_HEADLESS=1

ENGINE_FRAME_LIMIT=3000 "$client" >"$work/first.txt" 2>&1 &
first=$!
tries=0
until grep -q "first instance running" "$work/first.txt"; do
    tries=$((tries + 1))
    if [ "$tries" -gt 600 ] || ! kill -0 "$first" 2>/dev/null; then
        cat "$work/first.txt"
        echo "FAILED: the first instance did not start"
        exit 1
    fi
    sleep 0.1
done

ENGINE_FRAME_LIMIT=3000 timeout 20 "$client" >"$work/second.txt" 2>&1
rc=$?
[ "$rc" -eq 0 ] || { cat "$work/second.txt"; echo "FAILED: second instance exit code $rc"; exit 1; }
said="client: another client is running (it holds the lock file $work/run/tessalddz); this one ends"
[ "$(cat "$work/second.txt")" = "$said" ] || {
    cat "$work/second.txt"; echo "FAILED: the second instance did not print only: $said"; exit 1; }
kill -0 "$first" 2>/dev/null || { echo "FAILED: the first instance did not keep running"; exit 1; }
echo "second instance ended at once with code 0"
