#!/usr/bin/env bash
# Builds the programs and starts TarnBilling on the demo program folder
# build/demo. tarn_make_demo puts the programs and the files they ship with
# into the folder afresh on every run, and the first time, while the folder
# holds no data, makes the demo firm "Demo Traders (sample data)" with the
# documents of the months before today; a folder that holds data keeps it.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<'TEXT'
TarnBilling needs a desktop: neither DISPLAY nor WAYLAND_DISPLAY is set.
To start it under a virtual display (a 1366x768 screen nobody sees), run:
  sudo apt-get install -y xvfb
  xvfb-run -a -s "-screen 0 1366x768x24" tools/demo.sh
TEXT
  exit 1
fi
bash tools/build.sh
build/bin/tarn_make_demo build/demo
export TARN_HOME="$PWD/build/demo"
exec build/demo/TarnBilling "$@"
