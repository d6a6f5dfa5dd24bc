#!/usr/bin/env bash
# Checks the tree's ignore rules: what builds, test runs and the demo write
# (the build folders) is ignored, and a fixture of any kind beside the sources
# (pictures, print files, workbooks, databases, archives) is not, so that it
# cannot be left out of a commit unseen. Skipped (77) outside a git checkout.
set -uo pipefail
root=${1:-"$(cd "$(dirname "$0")/.." && pwd)"}
if ! command -v git >/dev/null || ! git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "check-ignores: $root is no git checkout" >&2
  exit 77
fi
failures=0

ignored() { git -C "$root" check-ignore --no-index -q -- "$1"; }

for path in build/bin/TarnBilling build/screens/TFormLogin.png build/demo/TarnBilling.mdf \
  build/scratch/startup-1/Backup/TarnBilling_Full_21122026.TBF build-asan/printing/out.pdf build-release/x.xlsx; do
  if ! ignored "$path"; then
    echo "not ignored, though a build writes it: $path"
    failures=$((failures + 1))
  fi
done

for path in printing/bills/golden/S101_Format-2.TPQ printing/bills/golden/bill.pdf reportprinter/testdata/logo.png \
  platform/testdata/Book.xlsx platform/testdata/Book.xls data/testdata/Old.mdf data/testdata/Old.ldb \
  data/testdata/Backup.7z data/testdata/Full.TBF shell/testdata/screen.PNG buildings/golden/a.png \
  startup-notes/a.png demo/golden/a.png; do
  if ignored "$path"; then
    echo "ignored, though it may be a fixture: $path ($(git -C "$root" check-ignore --no-index -v -- "$path"))"
    failures=$((failures + 1))
  fi
done

if ((failures > 0)); then
  echo "check-ignores: $failures fault(s)"
  exit 1
fi
echo "check-ignores: the rules ignore the build folders only"
