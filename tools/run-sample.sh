#!/bin/sh
# Installs what the build needs, builds the client and runs it on a bundled
# sample game (samples/doudizhu unless another folder is given). Dou Di Zhu
# ends the client by itself after its game; any sample ends after
# ENGINE_FRAME_LIMIT frames (two and a half minutes by default). Without a
# display, or with ENGINE_HEADLESS=1, it runs without a window.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
./tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target client
sample=${1:-samples/doudizhu}
cd "$sample"
export ENGINE_FRAME_LIMIT="${ENGINE_FRAME_LIMIT:-9000}"
exec "$root/build/client"
