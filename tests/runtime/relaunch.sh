#!/bin/sh
# A restart from the debug window: the first copy exits with 255 while the
# copy it started runs, holding the single-instance lock.
#
#   relaunch.sh <probe> command|key
set -u
probe=$1
how=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work"
out="$work/out.txt"

"$probe" "$work/marker" "$how" >"$out" 2>&1
rc=$?
tries=0
until grep -q "^copy:" "$out"; do
    tries=$((tries + 1))
    [ "$tries" -le 200 ] || { cat "$out"; echo "FAILED: no copy started"; exit 1; }
    sleep 0.05
done
cat "$out"
[ "$rc" -eq 255 ] || { echo "FAILED: the first copy exited with $rc, expected 255"; exit 1; }
grep -q "^copy: running with the lock$" "$out" || { echo "FAILED: the copy did not get the lock"; exit 1; }
grep -q "did not happen" "$out" && { echo "FAILED: the first copy went on"; exit 1; }
echo "restart by $how: the first copy exited with 255, the new copy holds the lock"
