#!/usr/bin/env bash
# Sets up the machine, builds the program, installs it into a device root and starts it.
# Any arguments are passed to nuv, e.g. --headless --script FILE --screenshot OUT.png.
# The device root is $NUV_DEVICE_ROOT, or the per-user default of nuv itself.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
scripts/build.sh build
exec build/nuv "$@"
