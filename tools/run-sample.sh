#!/bin/sh
# Installs what the build needs, builds the client and runs it on a bundled
# sample game (samples/doudizhu unless another folder is given). The samples
# print what they do and need no window, so the client ends by itself after a
# few seconds (ENGINE_FRAME_LIMIT frames); without a display, or with
# ENGINE_HEADLESS=1, it runs without a window.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
./tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target client
sample=${1:-samples/doudizhu}
cd "$sample"
export ENGINE_FRAME_LIMIT="${ENGINE_FRAME_LIMIT:-300}"
exec "$root/build/client"
