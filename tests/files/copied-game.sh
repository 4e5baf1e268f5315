# Sourced by the runners of this folder, which take the arguments
#   <run-script-test.sh> <client> <game folder> <check script>
# Copies the game's main.js out of the source folder to $game, with the
# check script where its require finds it, in $work, which goes at exit.
run_script_test=$1
client=$2
source_game=$3
check_script=$4
work=$(mktemp -d)
trap 'chmod -R u+rwX "$work"; rm -rf "$work"' EXIT
chmod 755 "$work"
game="$work/tree/files/game"
mkdir -p "$game" "$work/tree/script-support"
cp "$source_game/main.js" "$game/"
cp "$check_script" "$work/tree/script-support/"
