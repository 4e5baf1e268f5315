#!/bin/sh
# After a kill: big.txt is one whole write (1 MiB of one letter), and the
# folder holds at most one file beside it. Prints what is wrong, if anything.
saves=$1
size=1048576
[ "$(wc -c <"$saves/big.txt")" -eq "$size" ] || { echo "big.txt is $(wc -c <"$saves/big.txt") bytes"; exit; }
[ "$(tr -d A <"$saves/big.txt" | wc -c)" -eq 0 ] || [ "$(tr -d B <"$saves/big.txt" | wc -c)" -eq 0 ] ||
  { echo "big.txt mixes the two writes"; exit; }
beside=$(ls -A "$saves" | grep -v -x -F big.txt)
[ "$(printf '%s' "$beside" | grep -c .)" -le 1 ] || echo "the folder holds beside big.txt: $beside"
