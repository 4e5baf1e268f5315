#!/bin/sh
# Installs what the build needs, builds the client and runs it on a bundled
# sample game (samples/hello unless another folder is given). Without a
# display, or with ENGINE_HEADLESS=1, it runs without a window and ends by
# itself after a few seconds.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
./tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target client
sample=${1:-samples/hello}
cd "$sample"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || [ "${ENGINE_HEADLESS:-}" = 1 ]; then
    export ENGINE_FRAME_LIMIT="${ENGINE_FRAME_LIMIT:-300}"
fi
exec "$root/build/app/client"
