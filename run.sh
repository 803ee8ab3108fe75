#!/usr/bin/env bash
# Installs any missing Debian package, builds the release program and starts
# it, with the image named on the command line if there is one.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-packages.sh

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DYEM_SANITIZE=OFF -DYEM_BUILD_TESTS=OFF -DYEM_BUILD_BENCH=OFF
cmake --build "$build" --target yemkaro -j"$(nproc)"

# The program keeps to the X11 backend (window capture and pointer warping
# need it), also under a Wayland desktop.
export GDK_BACKEND=x11
exec "$build/app/windows/yemkaro" "$@"
