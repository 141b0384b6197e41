#!/usr/bin/env bash
# Configures and builds Varno (RelWithDebInfo unless the arguments say
# otherwise). The build folder is ./build, or $VARNO_BUILD_DIR when set; extra
# arguments go to CMake.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${VARNO_BUILD_DIR:-build}"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build_dir"
