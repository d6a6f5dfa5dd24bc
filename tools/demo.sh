#!/usr/bin/env bash
# Builds the programs and starts TarnBilling on the demo program folder
# build/demo. tarn_make_demo puts the programs and the files they ship with
# into the folder afresh on every run, and the first time, while the folder
# holds no data, makes the demo firm "Demo Traders (sample data)" with the
# documents of the months before today; a folder that holds data keeps it.
# tools/demo.sh --empty <folder> starts on a folder of one's own instead: the
# programs and shipped files only, the first start making the rest.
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
if [ "${1:-}" = "--empty" ] && [ -n "${2:-}" ]; then
  # A program folder of one's own, as a new installation: no data until the first start makes it.
  folder=$(realpath -m "$2")
  shift 2
  build/bin/tarn_make_demo --empty "$folder"
else
  folder="$PWD/build/demo"
  build/bin/tarn_make_demo "$folder"
fi
export TARN_HOME="$folder"
exec "$folder/TarnBilling" "$@"
