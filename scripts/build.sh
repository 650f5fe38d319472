#!/usr/bin/env bash
# Configures and builds the project into a build folder (default: build/).
# Usage: scripts/build.sh [BUILD_DIR] [extra cmake options...]
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${1:-build}
shift || true

options=(-G Ninja -DCMAKE_BUILD_TYPE=${NUV_BUILD_TYPE:-RelWithDebInfo})
if [[ -n "${CI:-}" ]]; then
  options+=(-DNUV_WERROR=ON)
fi

cmake -S . -B "$build_dir" "${options[@]}" "$@" >/dev/null
cmake --build "$build_dir" -j "${NUV_JOBS:-2}"
