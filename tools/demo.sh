#!/usr/bin/env bash
# Builds TarnBilling and starts it on the demo program folder build/demo. The
# first time, while the folder holds no data yet, the folder is made with the
# demo firm "Demo Traders (sample data)" and a quarter of sample documents;
# a folder that holds data already is used as it is.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh
mkdir -p build/demo
if [ ! -e build/demo/TarnBilling.mdf ]; then
  build/bin/tarn_make_demo build/demo
fi
export TARN_HOME="$PWD/build/demo"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  export QT_QPA_PLATFORM=offscreen
fi
exec build/bin/TarnBilling "$@"
