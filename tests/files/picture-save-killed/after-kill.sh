#!/bin/sh
# After a kill: shot.png is one whole save (the same bytes as ref.png), and
# the folder holds at most one file beside the two. Prints what is wrong, if
# anything.
saves=$1
cmp -s "$saves/shot.png" "$saves/ref.png" || { echo "shot.png is $(wc -c <"$saves/shot.png") bytes, not one whole save"; exit; }
beside=$(ls -A "$saves" | grep -v -x -F -e shot.png -e ref.png)
[ "$(printf '%s' "$beside" | grep -c .)" -le 1 ] || echo "the folder holds beside the pictures: $beside"
