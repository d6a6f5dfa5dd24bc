#!/usr/bin/env bash
# Builds and runs the benchmarks of the engines on the benchmark year: the
# ledger, the trial balance, the stock, the registers, the monthly summary,
# the GSTR-1 import and JSON, the year's GSTR-3B, the annual return's pick-up,
# the flexible reports' refill, the rice mill's registers and the final
# accounts, each program of the reports of the year with the item-wise ledger
# build they are held against (build/benchmarks/tarn_*bench), five times
# each, with their medians, and the first start on a fresh program folder.
# Beside the ledger build of the
# benchmark year, warm and from a cold start, it times ledger-cli's balance
# report of the same postings, written as a journal by the benchmark itself,
# when ledger is installed. Last it prints the medians that are held against
# another figure of the same run, each ratio beside its goal. Extra arguments
# go to every benchmark program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh
repeat=(--benchmark_repetitions=5 --benchmark_report_aggregates_only=true)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The figures of the programs the ratios at the end read also go to a JSON
# file of their own (the CSV writer stops a program whose benchmarks count
# different things); their runs take turns with those of the yardstick, so
# that both meet the same load of the machine.
for b in build/benchmarks/tarn_*bench; do
  name=$(basename "$b")
  out=()
  case "$name" in
    tarn_ledgerbench | tarn_firststartbench) continue ;;
    tarn_gstr3bbench | tarn_gstr9bench | tarn_gstr1bench | tarn_registersbench | tarn_ricemillbench | tarn_stockbench)
      out=(--benchmark_out="$work/$name.json" --benchmark_out_format=json --benchmark_enable_random_interleaving=true)
      ;;
  esac
  if [ -x "$b" ]; then "$b" "${repeat[@]}" "${out[@]}" "$@"; fi
done
# The first start on a fresh program folder (goal: a median under 1 s).
build/benchmarks/tarn_firststartbench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
  --benchmark_out="$work/tarn_firststartbench.json" --benchmark_out_format=json "$@"

TARN_LEDGER_JOURNAL="$work/year.ledger" build/benchmarks/tarn_ledgerbench "${repeat[@]}" \
  --benchmark_out="$work/tarn_ledgerbench.json" --benchmark_out_format=json "$@"
# A benchmark's median real_time in its own unit (milliseconds here), from its
# program's JSON (the name as far as the benchmark's own suffixes, such as its
# count of iterations): each run's "name" comes before its "real_time".
median() {
  [ -f "$work/$1.json" ] &&
    awk -v name="$2" '
      /^ *"name": / { n = $0; sub(/^ *"name": "/, "", n); sub(/",?$/, "", n); next }
      /^ *"real_time": / && n ~ /_median$/ && (index(n, name "_") == 1 || index(n, name "/") == 1) {
        v = $0; sub(/^ *"real_time": /, "", v); sub(/,$/, "", v); print v + 0; exit
      }' "$work/$1.json"
  return 0
}
warm_ms=$(median tarn_ledgerbench BM_BuildLedger/itemwise:0)
cold_ms=$(median tarn_ledgerbench BM_BuildLedgerCold/changed:0)
# The cold build of the file changed since its last whole check, which is read
# through beside the build; the open alone of the file unchanged since its last
# whole check, and of the file changed since.
morning_ms=$(median tarn_ledgerbench BM_BuildLedgerCold/changed:1)
open_ms=$(median tarn_ledgerbench BM_OpenFirmYearCold/changed:0)
changed_ms=$(median tarn_ledgerbench BM_OpenFirmYearCold/changed:1)
trial_ms=$(median tarn_ledgerbench BM_TrialBalance)
gstr3b_ms=$(median tarn_gstr3bbench BM_Gstr3bYear)
itemwise_ms=$(median tarn_gstr3bbench BM_ItemWiseLedgerOfYear)
pickup_ms=$(median tarn_gstr9bench BM_Gstr9Pickup)
register_ms=$(median tarn_gstr9bench BM_SalesRegister/itemwise:1)
pickup_itemwise_ms=$(median tarn_gstr9bench BM_ItemWiseLedgerOfYear)
# Each report of the year against the item-wise ledger build run beside it in
# its own program; the rice mill's on its own year, its items in rice groups.
import_ms=$(median tarn_gstr1bench BM_Gstr1Import/period:0)
import_itemwise_ms=$(median tarn_gstr1bench BM_ItemWiseLedgerOfYear)
refill_ms=$(median tarn_registersbench BM_FillSourceView)
itemregister_ms=$(median tarn_registersbench BM_SalesRegister/itemwise:1)
registers_itemwise_ms=$(median tarn_registersbench BM_ItemWiseLedgerOfYear)
bregister_ms=$(median tarn_ricemillbench BM_BRegisterOfTheYear/detail:1)
rice_itemwise_ms=$(median tarn_ricemillbench BM_ItemWiseLedgerOfYear)
accounts_ms=$(median tarn_stockbench BM_FinalAccounts)
stock_itemwise_ms=$(median tarn_stockbench BM_BuildLedger/itemwise:1)
start_ms=$(median tarn_firststartbench BM_FirstStart)
# A ratio beside its goal, where both figures ran.
ratio() {
  if [ -n "$2" ] && [ -n "$3" ]; then
    awk -v a="$2" -v b="$3" -v name="$1" -v goal="$4" 'BEGIN { printf "%-52s %8.3f   (goal: %s)\n", name, a / b, goal }'
  else
    printf "%-52s %8s\n" "$1" "(not run)"
  fi
}
echo
ratio "GSTR-3B of the year / item-wise ledger build" "$gstr3b_ms" "$itemwise_ms" "at most 0.25"
ratio "GSTR-9 pick-up / item-wise sales register" "$pickup_ms" "$register_ms" "at most 2"
ratio "GSTR-1 import of the year / item-wise ledger build" "$import_ms" "$import_itemwise_ms" "at most 1"
ratio "flexible report refill / item-wise ledger build" "$refill_ms" "$registers_itemwise_ms" "at most 1"
ratio "item-wise sales register / item-wise ledger build" "$itemregister_ms" "$registers_itemwise_ms" "at most 1"
ratio "GSTR-9 pick-up / item-wise ledger build" "$pickup_ms" "$pickup_itemwise_ms" "at most 1"
ratio "final accounts / item-wise ledger build" "$accounts_ms" "$stock_itemwise_ms" "at most 1"
ratio "rice mill B register (detail) / item-wise ledger build" "$bregister_ms" "$rice_itemwise_ms" "at most 1"
if [ -n "$start_ms" ]; then
  awk -v s="$start_ms" 'BEGIN { printf "%-52s %8.0f   (goal: under 1000 ms)\n", "first start, ms", s }'
fi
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
awk -v w="$warm_ms" -v c="$cold_ms" -v m="${morning_ms:-0}" -v o="${open_ms:-0}" -v ch="${changed_ms:-0}" \
  -v t="${trial_ms:-0}" -v lw="$warm_ledger" -v lc="$cold_ledger" 'BEGIN {
  printf "\n%-40s %10s %10s\n", "median of 5, ms", "warm", "cold"
  printf "%-40s %10.1f %10.1f\n", "BuildLedger of the year", w, c
  printf "%-40s %10s %10.1f\n", "  of which the open", "", o
  printf "%-40s %10s %10.1f\n", "  file changed since its check", "", m
  printf "%-40s %10s %10.1f\n", "open, file changed since its check", "", ch
  printf "%-40s %10.1f %10s\n", "TrialBalance of the year", t, ""
  printf "%-40s %10d %10d\n", "ledger -f <journal> bal", lw, lc
  printf "\n%-52s %8.3f   (goal: at most 0.1)\n", "ledger build / ledger-cli, warm", w / lw
  printf "%-52s %8.3f   (goal: at most 0.15)\n", "ledger build / ledger-cli, cold", c / lc
  printf "%-52s %8.3f   (goal: at most 0.1)\n", "open of a changed file / ledger-cli, cold", ch / lc
  printf "%-52s %8.3f\n", "ledger build of a changed file / ledger-cli, cold", m / lc
  printf "%-52s %8.3f   (goal: at most 0.25)\n", "trial balance / ledger-cli, warm", t / lw
}'
