#!/usr/bin/env bash
# Builds TarnBilling and starts it on a demo program folder in build/demo.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh
mkdir -p build/demo
export TARN_HOME="$PWD/build/demo"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  export QT_QPA_PLATFORM=offscreen
fi
exec build/bin/TarnBilling "$@"
