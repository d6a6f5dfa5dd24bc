#!/usr/bin/env bash
# Builds and runs the benchmarks of the engines on the benchmark year: the
# ledger, the trial balance, the stock, the registers, the monthly summary,
# the GSTR-1 import and JSON, the year's GSTR-3B with the item-wise ledger
# build it is held against and the annual return's pick-up with the item-wise
# sales register (build/benchmarks/tarn_*bench), five times each, with their
# medians, and the first start on a fresh program folder. Beside the ledger build of the
# benchmark year, warm and from a cold start, it times ledger-cli's balance
# report of the same postings, written as a journal by the benchmark itself,
# when ledger is installed, and prints the medians and their ratios. Extra
# arguments go to every benchmark program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh
repeat=(--benchmark_repetitions=5 --benchmark_report_aggregates_only=true)
for b in build/benchmarks/tarn_*bench; do
  case "$(basename "$b")" in tarn_ledgerbench | tarn_firststartbench) continue ;; esac
  if [ -x "$b" ]; then "$b" "${repeat[@]}" "$@"; fi
done
# The first start on a fresh program folder (goal: a median under 1 s).
build/benchmarks/tarn_firststartbench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true "$@"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
TARN_LEDGER_JOURNAL="$work/year.ledger" build/benchmarks/tarn_ledgerbench "${repeat[@]}" \
  --benchmark_out="$work/ledger.csv" --benchmark_out_format=csv "$@"
# A benchmark's median real_time in milliseconds, from the CSV.
median() { awk -F, -v name="\"$1_median\"" '$1 == name { print $3 }' "$work/ledger.csv"; }
warm_ms=$(median BM_BuildLedger/itemwise:0)
cold_ms=$(median BM_BuildLedgerCold)
# Of the cold build, the open of the file, unchanged since its last whole
# check; and the open of the file changed since, its check reading every page.
open_ms=$(median BM_OpenFirmYearCold/changed:0)
changed_ms=$(median BM_OpenFirmYearCold/changed:1)
trial_ms=$(median BM_TrialBalance)
if [ -z "$warm_ms" ] || [ -z "$cold_ms" ]; then
  echo "The ledger builds did not run: no comparison with ledger-cli."
  exit 0
fi
if ! command -v ledger >/dev/null; then
  echo "ledger is not installed (tools/setup.sh installs it): no comparison."
  exit 0
fi
# The median of five runs of ledger-cli; cold: the journal's pages dropped
# from the system's cache before each run, as the benchmark drops the data file's.
ledger_ms() {
  local runs=()
  for run in 1 2 3 4 5; do
    if [ "$1" = cold ]; then dd if="$work/year.ledger" iflag=nocache count=0 status=none; fi
    local start end
    start=$(date +%s%N)
    ledger -f "$work/year.ledger" bal >/dev/null
    end=$(date +%s%N)
    runs+=($(((end - start) / 1000000)))
  done
  printf '%s\n' "${runs[@]}" | sort -n | sed -n 3p
}
warm_ledger=$(ledger_ms warm)
cold_ledger=$(ledger_ms cold)
awk -v w="$warm_ms" -v c="$cold_ms" -v o="${open_ms:-0}" -v ch="${changed_ms:-0}" -v t="${trial_ms:-0}" -v lw="$warm_ledger" -v lc="$cold_ledger" 'BEGIN {
  printf "%-34s %10s %10s\n", "median of 5, ms", "warm", "cold"
  printf "%-34s %10.1f %10.1f\n", "BuildLedger of the year", w, c
  printf "%-34s %10s %10.1f\n", "  of which the open", "", o
  printf "%-34s %10s %10.1f\n", "open, file changed since its check", "", ch
  printf "%-34s %10d %10d\n", "ledger -f <journal> bal", lw, lc
  printf "%-34s %10.3f %10.3f   (goal: at most 0.25)\n", "ratio", w / lw, c / lc
  printf "%-34s %10s %10.3f\n", "ratio, file changed since its check", "", (c - o + ch) / lc
  printf "%-34s %10.1f %10s\n", "TrialBalance of the year", t, ""
  printf "%-34s %10.3f %10s   (goal: at most 0.25)\n", "ratio to ledger -f <journal> bal", t / lw, ""
}'
