#!/usr/bin/env bash
# Fuzzes the readers of files that come from outside the program (fuzz/): the
# print-data file, the layout file, the workbooks picked for import and the
# bank statement's rows (a .csv or a workbook) and the portal's GSTR-2/2A
# downloads. Builds the targets with clang, libFuzzer and the address and
# undefined-behaviour sanitizers in a build folder of their own and runs each
# for a fixed time.
#
#   tools/fuzz.sh [seconds per target] [target ...]
#
# Targets: printdata, layout, workbook, bankstatement, gstr2a (all when none is
# named); 60 seconds each unless told. FUZZ_BUILD names the build folder (build-fuzz), FUZZ_JOBS
# the parallel build jobs (5). Each target first reads the inputs kept for it
# in fuzz/crashes/ (named <target>-...), once each, under the sanitizers. What
# grows the corpus stays in <build>/corpus/<target>; an input that crashes a
# reader is kept in fuzz/crashes/ and the script ends with 1. Once the reader
# is mended, give the input a name that says what it broke and commit it: the
# tests read every input kept there.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

seconds=60
if [[ $# -gt 0 && $1 =~ ^[0-9]+$ ]]; then
  seconds=$1
  shift
fi
targets=("$@")
[[ ${#targets[@]} -eq 0 ]] && targets=(printdata layout workbook bankstatement gstr2a)
for t in "${targets[@]}"; do
  if [[ ! -f fuzz/fuzz_$t.cpp ]]; then
    echo "fuzz.sh: no target $t (there are printdata, layout, workbook, bankstatement, gstr2a)" >&2
    exit 2
  fi
done
build=${FUZZ_BUILD:-build-fuzz}
jobs=${FUZZ_JOBS:-5}

# clang and libFuzzer's runtime, installed as tools/setup.sh installs packages.
packages=(clang libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  SUDO=""
  [[ "$(id -u)" -ne 0 ]] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" \
  -DTARN_BUILD_FUZZ=ON -DTARN_BUILD_TESTS=OFF -DTARN_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --parallel "$jobs" --target tarn_fuzz

seeds="$build/seeds"
"$build/bin/tarn_fuzz_seeds" "$seeds"
mkdir -p fuzz/crashes
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/fuzz/lsan.supp}
export QT_QPA_PLATFORM=offscreen

failed=()
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  mkdir -p "$corpus"
  # The first folder takes what the run finds; the others are seeds only.
  dirs=("$corpus")
  [[ -d fuzz/corpus/$t ]] && dirs+=("fuzz/corpus/$t")
  [[ -d $seeds/$t ]] && dirs+=("$seeds/$t")
  [[ $t == layout ]] && dirs+=("$build/bin/Layouts")
  # What once broke this reader, read again before anything new.
  kept=()
  for k in fuzz/crashes/"$t"-*; do [[ -f $k ]] && kept+=("$k"); done
  if [[ ${#kept[@]} -gt 0 ]]; then
    echo "== $t: ${#kept[@]} kept inputs"
    if ! "$build/bin/fuzz_$t" -timeout=30 -rss_limit_mb=4096 "${kept[@]}" </dev/null; then
      failed+=("$t")
      continue
    fi
  fi
  echo "== $t: $seconds s"
  # Standard input closed: a reader that waits for it hangs and is caught.
  if ! "$build/bin/fuzz_$t" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 -print_final_stats=1 \
      -artifact_prefix="fuzz/crashes/$t-" "${dirs[@]}" </dev/null; then
    failed+=("$t")
  fi
done
if [[ ${#failed[@]} -gt 0 ]]; then
  echo "fuzz.sh: ${failed[*]} failed; the inputs are in fuzz/crashes/" >&2
  exit 1
fi
echo "fuzz.sh: ${targets[*]}: no crash in $seconds s each"
