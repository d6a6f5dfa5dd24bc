#pragma once
// The print data of debit and credit notes, in two kinds:
//  - GST notes (trn_Adv, kind "D" or "C"): one line per GST rate that has a
//    taxable amount, the account on the other side named on the first;
//  - notes entered as journal vouchers (trn_Jrnl, voucher type "DBNT" or
//    "CRNT"): a letter to the party, whose line gives the note's amount, with
//    the accounts on the other side as its particulars.
// Each copy is a document of its own; several notes follow one another.
#include <string>
#include <vector>

#include "platform/Connection.h"
#include "printing/PrintDataFile.h"

namespace tarn {

struct TNotePrintChoices {
  std::string noteKind;           // "D", "C" (GST notes); "DBNT", "CRNT" (journal notes)
  std::vector<long long> mainIDs;  // the notes, printed in this order
  int output = 0;                 // 0 Screen, 1 PDF, 2 Word, 3 Excel
  int copies = 1;                 // 1 to 4
};

bool IsGSTNoteKind(const std::string& kind);      // "D", "C"
bool IsJournalNoteKind(const std::string& kind);  // "DBNT", "CRNT"
// DBNT_GST, CRNT_GST for GST notes; the voucher type for journal notes.
std::string NoteReportIdentifier(const std::string& kind);
// The print-data file's name: CnDnGST or CnDn.
std::string NotePrintDataName(const std::string& kind);

// Throws EDatabaseError when a table cannot be read. A note that is not
// there is left out; with none there, the file holds no document.
TPrintDataWriter BuildNotePrintData(const TNotePrintChoices& choices, TConnection& system, TConnection& data);

// The whole numbers of a comma list of ids ("12, 15"); anything else in it is
// not an id and is passed over.
std::vector<long long> ParseVoucherIDs(const std::string& list);

}  // namespace tarn
