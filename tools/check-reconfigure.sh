#!/bin/sh
# Usage: check-reconfigure.sh <cmake> <ninja> <source folder> <scratch folder> [cmake options...]
# Configures the scratch folder from nothing, then again with the same
# options, and fails when the second run changed any build command: ninja
# would rebuild every step whose command changed.
set -eu
cmake=$1
ninja=$2
source=$3
scratch=$4
shift 4
rm -rf "$scratch"
mkdir -p "$scratch"
"$cmake" -S "$source" -B "$scratch/build" -G Ninja "-DCMAKE_MAKE_PROGRAM=$ninja" "$@" >"$scratch/first.log"
"$ninja" -C "$scratch/build" -t commands >"$scratch/first-commands.txt"
"$cmake" -S "$source" -B "$scratch/build" >"$scratch/second.log"
"$ninja" -C "$scratch/build" -t commands >"$scratch/second-commands.txt"
if ! diff -u "$scratch/first-commands.txt" "$scratch/second-commands.txt"; then
    echo "a second configure changed the build commands above" >&2
    exit 1
fi
echo "a second configure leaves nothing to build"
rm -rf "$scratch"
