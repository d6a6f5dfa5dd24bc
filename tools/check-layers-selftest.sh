#!/usr/bin/env bash
# Runs tools/check-layers.sh over small scratch trees: each faulty tree must
# fail and name its offending file:line, the sound tree must pass.
set -uo pipefail

check="$(cd "$(dirname "$0")" && pwd)/check-layers.sh"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/check-layers.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0

# put TREE FILE LINE...: writes the lines into TREE/FILE.
put() {
  local tree=$1 file=$2
  shift 2
  mkdir -p "$(dirname "$scratch/$tree/$file")"
  printf '%s\n' "$@" > "$scratch/$tree/$file"
}

# A tree every case starts from: sound includes down the layers, tests and
# fixtures that reach the shell and each other as tests may.
sound() {
  local tree=$1
  put "$tree" platform/Query.h '#pragma once'
  put "$tree" framework/FormRegistry.h '#pragma once' '#include "platform/Query.h"'
  put "$tree" data/Schema.h '#pragma once' '#include "framework/FormRegistry.h"'
  put "$tree" shell/ExecuteUnit.h '#pragma once' '#include "framework/FormRegistry.h"' '#include "data/Schema.h"'
  put "$tree" books/Ledger.cpp '#include "books/Ledger.h"' '#include <QDate>' '#include "data/Schema.h"'
  put "$tree" books/Ledger.h '#pragma once'
  put "$tree" books/LedgerFixture.h '#pragma once' '#include "shell/ExecuteUnit.h"'
  put "$tree" books/LedgerTest.cpp '#include "books/LedgerFixture.h"' '#include "testsupport/SaleFormFixture.h"'
  put "$tree" documents/SaleForm.cpp '#include "books/Ledger.h"' '  #  include "masters/Party.h"'
  put "$tree" masters/Party.h '#pragma once'
  put "$tree" printing/bills/NotePrint.cpp '#include "printing/PrintData.h"' '#include "documents/DocumentServices.h"'
  put "$tree" printing/PrintData.h '#pragma once'
  put "$tree" vouchers/JournalForm.cpp '#include "printing/bills/NotePrint.h"' '#include "gst/eway/eWay.h"'
  put "$tree" apps/TarnBilling/main.cpp '#include "shell/ExecuteUnit.h"' '#include "vouchers/JournalForm.h"'
  put "$tree" testsupport/SaleFormFixture.h '#pragma once' '#include "shell/ExecuteUnit.h"'
  put "$tree" build/books/moc_Ledger.cpp '#include "shell/ExecuteUnit.h"'
}

# expect NAME STATUS EXPECTED-OUTPUT-LINE...: runs the check over the tree NAME.
expect() {
  local tree=$1 status=$2
  shift 2
  local out got
  out=$(bash "$check" "$scratch/$tree" 2>/dev/null)
  got=$?
  if [[ $got -ne $status ]]; then
    echo "FAIL $tree: exit $got, expected $status"
    printf '%s\n' "$out"
    failures=$((failures + 1))
    return
  fi
  local want
  want=$(printf '%s\n' "$@")
  if [[ $out != "$want" ]]; then
    echo "FAIL $tree: printed"
    printf '%s\n' "$out"
    echo "expected"
    printf '%s\n' "$want"
    failures=$((failures + 1))
  fi
}

sound clean
expect clean 0

sound shell
put shell masters/PartyForm.cpp '#include "masters/Party.h"' '' '#include "shell/UserLogin.h"'
expect shell 1 'masters/PartyForm.cpp:3: includes the shell: shell/UserLogin.h'

sound fixture
put fixture documents/SaleBill.h '#pragma once' '#include "documents/SaleFormFixture.h"'
put fixture gst/sales/Gstr1.cpp '#include "testsupport/TestSupport.h"'
expect fixture 1 \
  'documents/SaleBill.h:2: includes test code documents/SaleFormFixture.h' \
  'gst/sales/Gstr1.cpp:1: includes test code testsupport/TestSupport.h'

sound upward
put upward printing/bills/CnDnPrintingForm.cpp '#include "printing/PrintData.h"' '#include "vouchers/VoucherServices.h"'
put upward framework/Globals.cpp '#include "data/Schema.h"'
put upward books/DayBook.cpp '#include "vouchers/PayRecVocabulary.h"'
expect upward 1 \
  'books/DayBook.cpp:1: books/ includes vouchers/PayRecVocabulary.h of vouchers/, a layer above it' \
  'framework/Globals.cpp:1: framework/ includes data/Schema.h of data/, a layer above it' \
  'printing/bills/CnDnPrintingForm.cpp:2: printing/bills/ includes vouchers/VoucherServices.h of vouchers/, a layer above it'

# The deepest folder decides: printing/ may not reach printing/bills/.
sound nested
put nested printing/PrintValues.cpp '#include "printing/bills/NotePrint.h"'
expect nested 1 'printing/PrintValues.cpp:1: printing/ includes printing/bills/NotePrint.h of printing/bills/, a layer above it'

# A folder without any product folder is no tree to pass.
mkdir -p "$scratch/empty/docs"
expect empty 2

# A folder the order does not know: its first include is told once.
sound unplaced
put unplaced gst/purchase/Gstr2.cpp '#include "platform/Query.h"' '#include "data/Schema.h"'
expect unplaced 1 'gst/purchase/Gstr2.cpp:1: in a folder of no layer'

if (( failures > 0 )); then
  echo "check-layers self-test: $failures case(s) failed"
  exit 1
fi
echo "check-layers self-test: all cases passed"
