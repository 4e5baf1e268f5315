#!/bin/sh
# Encodes a copy of a game folder with the program's encoder, changes the
# sources afterwards and runs the client on it: the encoded scripts run.
# A damaged ".jsc" beside them makes the client run the source instead.
#
#   run-encoded-game.sh <encode_scripts> <run-script-test.sh> <client> <game folder>
set -eu
encoder=$1
runner=$2
client=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$4" "$work/game"
cd "$work/game"
printf 'var fromByteCode = true;\n' | cat - main.js > main.tmp && mv main.tmp main.js
"$encoder" . | grep -qx 'main.jsc'
printf 'log("main.js ran from source");\n' > main.js
printf 'JS: main.js ran from byte code\n' > expected.txt
"$runner" "$client" "$work/game"
# One flipped byte in the middle of the file.
size=$(stat -c %s main.jsc)
printf '\377' | dd of=main.jsc bs=1 seek=$((size / 2)) conv=notrunc status=none
printf 'JS: main.js ran from source\n' > expected.txt
"$runner" "$client" "$work/game"
