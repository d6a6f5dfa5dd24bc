#!/usr/bin/env bash
# Builds and runs the benchmarks of the engines and of the first start. Beside
# the ledger build of the benchmark year it times ledger-cli's balance report of
# the same postings, written as a journal by the benchmark itself, when ledger
# is installed, and prints both times and their ratio.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh
for b in build/benchmarks/tarn_*bench; do
  case "$(basename "$b")" in tarn_ledgerbench | tarn_firststartbench) continue ;; esac
  if [ -x "$b" ]; then "$b" "$@"; fi
done
# The first start on a fresh program folder (goal: a median under 1 s).
build/benchmarks/tarn_firststartbench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true "$@"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
TARN_LEDGER_JOURNAL="$work/year.ledger" build/benchmarks/tarn_ledgerbench --benchmark_repetitions=3 \
  --benchmark_out="$work/ledger.csv" --benchmark_out_format=csv "$@"
# The best real_time of the build without the item split, in milliseconds.
build_ms=$(awk -F, '$1 == "\"BM_BuildLedger/itemwise:0\"" && (best == "" || $3 < best) { best = $3 } END { print best }' \
  "$work/ledger.csv")
if [ -z "$build_ms" ]; then
  echo "The ledger build did not run: no comparison with ledger-cli."
  exit 0
fi
if ! command -v ledger >/dev/null; then
  echo "ledger is not installed (tools/setup.sh installs it): no comparison."
  exit 0
fi
best=""
for run in 1 2 3; do
  start=$(date +%s%N)
  ledger -f "$work/year.ledger" bal >/dev/null
  end=$(date +%s%N)
  ms=$(((end - start) / 1000000))
  if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
done
awk -v ours="$build_ms" -v theirs="$best" 'BEGIN {
  printf "BuildLedger of the year:      %8.1f ms (best of 3)\n", ours
  printf "ledger -f <journal> bal:      %8d ms (best of 3)\n", theirs
  printf "ratio:                        %8.3f (goal: at most 0.25)\n", ours / theirs
}'
