#!/bin/sh
# Runs the game of large-files beside files of 2 GiB and more, made sparse
# (truncate), so that they take no room: one for each reader that knows the
# most it takes (a string, a byte array, a script, a particle script, a
# picture, and the loaders with limits of their own), a picture whose header
# gives a size larger than the engine draws, a ".jsc" beside a small script,
# and a text of more characters than a string holds (1 GiB, which is read).
# The game is copied out of the source folder with its check script, and
# run-script-test.sh checks its lines against the expected.txt it holds.
#
#   run-large-files.sh <run-script-test.sh> <client> <game folder> <check script>
set -u
. "$(dirname "$0")/copied-game.sh"
for name in big.txt big.pu big.png sprite.png sheet.png async.png big.tmx big.ccbi big.obj big.wav small.jsc; do
  truncate -s 2G "$game/$name" || exit 1
done
truncate -s 4294967297 "$game/huge.js" || exit 1
truncate -s 8589934593 "$game/huge.bin" || exit 1
# One character more than a string holds (JS::MaxStringLength + 1).
truncate -s 1073741823 "$game/long.txt" || exit 1
# A PNG's signature and header chunk: 20000 x 20000 pixels.
printf '\211PNG\r\n\032\n\000\000\000\015IHDR\000\000\116\040\000\000\116\040' > "$game/wide.png"
truncate -s 2G "$game/wide.png" || exit 1
printf 'log("the source of small.js ran");\n' > "$game/small.js"
cat > "$game/sheet.plist" <<'SHEET'
<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>frames</key><dict/>
<key>metadata</key><dict><key>format</key><integer>3</integer><key>textureFileName</key><string>sheet.png</string></dict>
</dict></plist>
SHEET
CHECK_DIR="$source_game" "$run_script_test" "$client" "$game"
