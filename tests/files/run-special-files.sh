#!/bin/sh
# Runs the game of special-files with a FIFO, a device (a link to /dev/null),
# /dev/zero (a link to it) and a folder in place of the file of every loader:
# each such name is "<kind>.<extension>" for the kinds fifo, device, zero and
# folder. Models "m-<kind>.obj" name "<kind>.mtl" as their material library,
# and "m-up.obj" names /dev/zero through "../" components; maps
# "t-<kind>.tmx" name "<kind>.tsx" as their tileset file. The input replay
# (ENGINE_INPUT) names the FIFO "fifo.txt". The game is copied
# out of the source folder with its check script; the client runs under a
# time limit, so a read that waits fails the test instead of holding it, and
# run-script-test.sh checks its lines against the expected.txt it holds.
#
#   run-special-files.sh <run-script-test.sh> <client> <game folder> <check script>
set -u
. "$(dirname "$0")/copied-game.sh"
for fixture in parts.atlas parts.png tiles.png; do cp "$source_game/$fixture" "$game/"; done

for extension in txt obj mtl png wav mp3 plist ttf fnt json exportjson tmx tsx tga atlas js ccbi pu vsh; do
  mkfifo "$game/fifo.$extension"
  ln -s /dev/null "$game/device.$extension"
  ln -s /dev/zero "$game/zero.$extension"
  mkdir "$game/folder.$extension"
done
for kind in fifo device zero folder; do
  printf 'mtllib %s.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n' "$kind" > "$game/m-$kind.obj"
  printf '%s\n' '<?xml version="1.0"?>' \
    '<map version="1.0" orientation="orthogonal" width="1" height="1" tilewidth="8" tileheight="8">' \
    "<tileset firstgid=\"1\" source=\"$kind.tsx\"/>" \
    '<layer name="l" width="1" height="1"><data encoding="csv">1</data></layer></map>' > "$game/t-$kind.tmx"
done
up=$(printf '../%.0s' $(seq 1 40))
printf 'mtllib %sdev/zero\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n' "$up" > "$game/m-up.obj"

wrapper="$work/client-in-time.sh"
printf '#!/bin/sh\nexport ENGINE_INPUT="%s"\nexec timeout 120 "%s"\n' "$game/fifo.txt" "$client" > "$wrapper"
chmod 755 "$wrapper"
CHECK_DIR="$source_game" "$run_script_test" "$wrapper" "$game"
