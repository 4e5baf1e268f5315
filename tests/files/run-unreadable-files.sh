#!/bin/sh
# Runs the game of unreadable-files as an ordinary user beside the files it
# reads: one without permission, one in a folder that cannot be searched, a
# FIFO, a socket, a link to a device, a folder, a link to nothing, an empty
# file and a plain one, and scripts of each kind that cannot be read and a
# link that leads to itself. The game is copied out of the source folder with
# its check script, and run-script-test.sh checks its lines against the
# expected.txt it holds.
#
#   run-unreadable-files.sh <run-script-test.sh> <client> <game folder> <check script>
#
# As root the client runs as "nobody" (setpriv), as root can read every
# file; the test is skipped (exit 77) when that cannot be done.
set -u
. "$(dirname "$0")/copied-game.sh"
mkdir -p "$work/run" "$work/data"
printf 'text' > "$game/text.txt"
printf 'secret' > "$game/locked.txt"
: > "$game/empty.txt"
mkdir -p "$game/closed" "$game/folder.txt"
printf 'inside' > "$game/closed/inner.txt"
mkfifo "$game/pipe.txt"
python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$game/socket.txt" || exit 1
ln -s /dev/null "$game/device.txt"
ln -s "$work/nothing.txt" "$game/dangling.txt"
printf 'log("FAIL a script that cannot be read ran");\n' > "$game/locked.js"
cp "$game/locked.js" "$game/closed/inner.js"
mkfifo "$game/pipe.js"
python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$game/socket.js" || exit 1
ln -s /dev/null "$game/device.js"
mkdir "$game/folder.js"
ln -s loop.js "$game/loop.js"

if [ "$(id -u)" -eq 0 ]; then
  chown -R nobody:nogroup "$work/tree" "$work/run" "$work/data"
  chown root:root "$game/locked.txt" "$game/locked.js" "$game/closed"
  chmod 600 "$game/locked.txt" "$game/locked.js"
  chmod 700 "$game/closed"
  if ! setpriv --reuid=nobody --regid=nogroup --clear-groups test -x "$client"; then
    echo "SKIPPED: the client cannot be run as nobody here (setpriv, or the build folder out of its reach)"
    exit 77
  fi
  as_user="setpriv --reuid=nobody --regid=nogroup --clear-groups"
else
  chmod 000 "$game/locked.txt" "$game/locked.js" "$game/closed"
  as_user=""
fi

# Stands for the client in run-script-test.sh: the user's own lock and data
# folders, as run-script-test.sh's are root's.
wrapper="$work/client-as-user.sh"
cat > "$wrapper" <<WRAPPER
#!/bin/sh
export XDG_RUNTIME_DIR="$work/run" XDG_DATA_HOME="$work/data"
exec $as_user "$client"
WRAPPER
chmod 755 "$wrapper"
CHECK_DIR="$source_game" "$run_script_test" "$wrapper" "$game"
