#!/usr/bin/env bash
# Builds and runs the benchmarks of the engines.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh
for b in build/benchmarks/tarn_*bench; do
  [ -x "$b" ] && "$b" "$@"
done
