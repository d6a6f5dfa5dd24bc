/*
 * Turns stored debit and credit notes into the numbered sections and keys that the report printer
 * draws. BuildNotePrintData hands the choices to a TNoteWriter, whose Run opens the firm once,
 * then opens each note and writes it once per copy. The note kind picks one of two paths, which
 * share the head, amount, picture and filler steps. The queries and the document number are shared
 * state: a note must be opened before it is written, and qParty_ moves from the note's party to
 * other accounts while a document is being written.
 */
#include "printing/bills/NotePrintData.h"

#include <algorithm>
#include <cctype>

#include "framework/GlobalVarUnit.h"
#include "printing/BillPrintKit.h"
#include "printing/PrintDataKeys.h"
#include "printing/PrintValues.h"
#include "printing/bills/BillRows.h"

namespace tarn {

using namespace billrows;
namespace mk = key::master;
namespace dk = key::detail;

// The match is exact, case included; in Run, whatever is neither of these takes the journal path.
bool IsGSTNoteKind(const std::string& kind) { return kind == "D" || kind == "C"; }
bool IsJournalNoteKind(const std::string& kind) { return kind == "DBNT" || kind == "CRNT"; }

std::string NoteReportIdentifier(const std::string& kind) {
  if (IsGSTNoteKind(kind)) return kind == "D" ? "DBNT_GST" : "CRNT_GST";
  return kind;
}

std::string NotePrintDataName(const std::string& kind) {
  return IsGSTNoteKind(kind) ? printdata::CnDnGST : printdata::CnDn;
}

std::vector<long long> ParseVoucherIDs(const std::string& list) {
  std::vector<long long> ids;
  size_t at = 0;
  // The end position itself is still visited, so the part after the last comma is read too. For
  // "12" the comma falls at 2, the part is "12", and at becomes 3, which ends the loop.
  while (at <= list.size()) {
    const size_t comma = std::min(list.find(',', at), list.size());
    std::string part = list.substr(at, comma - at);
    // A part of blanks only is emptied here; the next line then finds npos, and npos + 1 wraps to
    // 0, which is valid on an empty string.
    part.erase(0, part.find_first_not_of(' '));
    part.erase(part.find_last_not_of(' ') + 1);
    // Eighteen digits always fit a long long, so stoll cannot throw. A sign fails the digit test:
    // "12, 15,x,,-3, 7" gives 12, 15, 7.
    const bool digits = !part.empty() && part.size() <= 18 &&
                        std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
    if (digits) ids.push_back(std::stoll(part));
    at = comma + 1;
  }
  return ids;
}

namespace {

// The GST rates of a note's amounts, in print order: the column suffix and the rate as printed.
struct TNoteRate {
  // Appended to Amt, CGST, SGST, IGST and Net to form the column names: "025" reads Amt025.
  const char* suffix;
  const char* printed;
};
constexpr TNoteRate kNoteRates[] = {{"0", "0.00%"},   {"025", "0.25%"}, {"3", "3.00%"},  {"5", "5.00%"},
                                    {"12", "12.00%"}, {"18", "18.00%"}, {"28", "28.00%"}};

// Rows every GST note and every journal note has, padded with serial-only rows.
constexpr int kGSTNoteRows = 6;
constexpr int kJournalNoteRows = 4;

// Good for one run: Run moves the writer out at the end, and the document number is not set back.
class TNoteWriter {
 public:
  TNoteWriter(const TNotePrintChoices& c, TConnection& system, TConnection& data)
      : c_(c), system_(system), data_(data) {}

  TPrintDataWriter Run() {
    w_.Section(HeaderSection());
    static const char* const outputs[] = {nullptr, kOutputPDF, kOutputWord, kOutputExcel};
    // Screen (0) writes no Output key, so the null entry is never used.
    if (c_.output >= 1 && c_.output <= 3) w_.Key(key::header::Output, outputs[c_.output]);
    Open(qFirm_, system_, "SELECT * FROM mst_Firm WHERE FirmID = :id", {{":id", Id(CurrentFirmID)}});
    // A count of 0 still prints one copy, and 9 prints four.
    const int copies = std::clamp(c_.copies, 1, 4);
    for (long long id : c_.mainIDs) {
      // Skipping comes before the number is raised, so a note that is gone leaves no gap: three
      // ids with the middle one gone, at two copies, give documents 1 to 4.
      if (IsGSTNoteKind(c_.noteKind) ? !OpenGSTNote(id) : !OpenJournalNote(id)) continue;
      for (int copy = 1; copy <= copies; ++copy) {
        ++m_;
        if (IsGSTNoteKind(c_.noteKind)) WriteGSTNote(copy);
        else WriteJournalNote();
      }
    }
    return std::move(w_);
  }

 private:
  std::string Firm(const std::string& f) { return qFirm_.IsEmpty() ? std::string() : S(qFirm_, f); }
  std::string Party(const std::string& f) { return qParty_.IsEmpty() ? std::string() : S(qParty_, f); }

  // ---- GST notes -------------------------------------------------------

  bool OpenGSTNote(long long id) {
    Open(qMain_, data_, "SELECT * FROM trn_Adv WHERE mainID = :id", {{":id", Id(id)}});
    return !qMain_.IsEmpty();
  }

  void WriteGSTNote(int copy) {
    // WriteHead reads the party through qParty_, so this comes first. It is repeated for every
    // copy because the previous one left qParty_ on the opposite account.
    OpenParty(qParty_, data_, I(qMain_, "PartyID"));
    WriteHead(S(qMain_, "BillNo"), DateText(qMain_, "AdvDate"));
    WriteAmount(F(qMain_, "Net"));
    // A remark of several lines prints whole, its lines joined by blanks: a line break would cut it off there.
    w_.Key(mk::Remark(1), S(qMain_, "Remark"));
    w_.Key(mk::Remark(2), "");
    w_.Key(mk::Remark(3), "");
    w_.Key(mk::ForName, "For " + Firm("FirmName"));
    const std::string title = S(qMain_, "I_O");
    // A title stored on the note wins over the one its kind would give.
    w_.Key(mk::Invoice, !title.empty() ? title : c_.noteKind == "D" ? "Debit Note" : "Credit Note");
    WritePictures();
    w_.Key(mk::Original, Firm(Nth("Copy", copy)));
    w_.Blank();

    // The account on the other side names the first line only.
    OpenParty(qParty_, data_, I(qMain_, "OppAccID"));
    std::string name = Party("PartyName");
    bool named = false;
    int d = 0;
    for (const TNoteRate& r : kNoteRates) {
      const std::string s = r.suffix;
      if (F(qMain_, "Amt" + s) <= 0) continue;
      w_.Section(DetailSection(m_, ++d));
      w_.Key(key::SrNo, N(d));
      // The 0 % line always carries the name, even an empty one; a later
      // line only while it is still to be printed.
      if (s == "0" || (!named && !name.empty())) {
        w_.Key(dk::SrNo1, N(d));
        w_.Key(dk::ItemName, name);
        named = true;
      }
      w_.Key(dk::Gross, PrintAmount(F(qMain_, "Amt" + s)));
      w_.Key(dk::Rate, r.printed);
      w_.Key(dk::CGST, PrintAmount(F(qMain_, "CGST" + s)));
      w_.Key(dk::SGST, PrintAmount(F(qMain_, "SGST" + s)));
      w_.Key(dk::IGST, PrintAmount(F(qMain_, "IGST" + s)));
      w_.Key(dk::Net, PrintAmount(F(qMain_, "Net" + s)));
    }
    Fill(d, kGSTNoteRows);
  }

  // ---- Journal notes ---------------------------------------------------

  // The party's side and the particulars' side by the voucher type.
  bool Debit() const { return c_.noteKind == "DBNT"; }
  const char* PartySide() const { return Debit() ? "Dr" : "Cr"; }
  const char* ParticularsSide() const { return Debit() ? "Cr" : "Dr"; }

  bool OpenJournalNote(long long id) {
    Open(qMain_, data_, "SELECT * FROM trn_Jrnl WHERE mainID = :id", {{":id", Id(id)}});
    if (qMain_.IsEmpty()) return false;
    Open(qDetail_, data_, "SELECT * FROM trn_JrnlDtl WHERE ParentID = :id ORDER BY mainID", {{":id", Id(id)}});
    // The last line on the party's side gives the party and the amount.
    partyID_ = 0;
    // Both are cleared for each note; otherwise one without a line on the party's side would print
    // the previous note's party and amount.
    amount_ = 0;
    for (qDetail_.First(); !qDetail_.Eof(); qDetail_.Next()) {
      if (S(qDetail_, "DrCr") != PartySide()) continue;
      partyID_ = I(qDetail_, "PartyID");
      // Overwritten, not summed: credit lines of 20 and then 480 on a CRNT note give 480.
      amount_ = F(qDetail_, Debit() ? "Debit" : "Credit");
    }
    return true;
  }

  void WriteJournalNote() {
    OpenParty(qParty_, data_, partyID_);
    WriteHead(S(qMain_, "SrNo"), DateText(qMain_, "TrDate"));
    WriteAmount(amount_);
    for (int k = 1; k <= 3; ++k) w_.Key(mk::Remark(k), S(qMain_, Nth("Remark", k)));
    w_.Key(mk::ForName, "For " + Firm("FirmName"));
    w_.Key(mk::Invoice, Debit() ? "Debit Note" : "Credit Note");
    w_.Key(mk::Subject1, "Dear Sir,");
    w_.Key(mk::Subject2, Debit() ? "We have debited your account as under:" : "We have credited your account as under:");
    WritePictures();
    w_.Blank();

    int d = 0;
    // Walks the lines again from the first, as the search for the party, or an earlier copy, left
    // the query at its end.
    for (qDetail_.First(); !qDetail_.Eof(); qDetail_.Next()) {
      if (S(qDetail_, "DrCr") != ParticularsSide()) continue;
      // Replaces the note's party in qParty_, which is possible only because the head is already
      // written.
      OpenParty(qParty_, data_, I(qDetail_, "PartyID"));
      w_.Section(DetailSection(m_, ++d));
      w_.Key(key::SrNo, N(d));
      w_.Key(dk::SrNo1, N(d));
      w_.Key(dk::ItemName, Party("PartyName"));
      // The particulars' amounts stand in the column opposite the party's: a DBNT note debiting
      // the party 1180 lists credits of 1000 and 180.
      w_.Key(dk::Net, PrintAmount(F(qDetail_, Debit() ? "Credit" : "Debit")));
    }
    Fill(d, kJournalNoteRows);
  }

  // ---- Both kinds ------------------------------------------------------

  // SrNo to RefDate: the firm, the party of qParty_, the note's number and references.
  void WriteHead(const std::string& number, const std::string& date) {
    w_.Section(MasterSection(m_));
    w_.Key(key::SrNo, N(m_));
    const TRowText firm = [this](const std::string& f) { return Firm(f); };
    const TRowText party = [this](const std::string& f) { return Party(f); };
    WriteFirmLines(w_, firm, {"Phone No.: ", "Mobile No.: "});
    w_.Key(mk::fGSTIN, Firm("GSTIN"));
    WriteAccountLines(w_, party, Labelled("EmailID : ", Party("EmailID")));
    w_.Key(mk::GSTIN, Party("GSTIN"));
    w_.Key(mk::InvNo, number);
    w_.Key(mk::InvDate, date);
    // Read from qMain_ under the same column names for both kinds, so trn_Adv and trn_Jrnl must
    // both keep them.
    w_.Key(mk::Reason, S(qMain_, "RetReason"));
    w_.Key(mk::RefNo, S(qMain_, "RefNo"));
    w_.Key(mk::RefDate, DateText(qMain_, "RefDate"));
  }

  void WriteAmount(double amount) {
    w_.Key(mk::NetAmt, PrintAmount(amount));
    w_.Key(mk::InWords, RupeesInWords(amount));
  }

  // The logo prints when the firm has one and its file is there; the signature alike.
  void WritePictures() {
    std::error_code ec;
    // With ec passed, a path that cannot be examined counts as no logo instead of throwing. The
    // path is written below whatever the flag says.
    const bool logo = FirmHasLogo && !FirmLogoPath.empty() && std::filesystem::is_regular_file(FirmLogoPath, ec);
    w_.Key(mk::LogoPrint, PrintFlag(logo));
    w_.Key(mk::LogoFile, FirmLogoPath);
    WriteSignature(w_);
  }

  // Serial-only rows after the d written, up to the note's rows.
  void Fill(int d, int rows) {
    // With d = 2 and rows = 6 this writes 3 to 6; when d has reached rows it writes nothing, so
    // longer notes are not cut.
    for (int k = d + 1; k <= rows; ++k) {
      w_.Section(DetailSection(m_, k));
      w_.Key(key::SrNo, N(k));
      w_.Blank();
    }
  }

  // Held by reference, as are the connections, so all three must outlive the writer.
  const TNotePrintChoices& c_;
  TConnection& system_;
  TConnection& data_;
  TPrintDataWriter w_;
  TQuery qMain_, qFirm_, qParty_, qDetail_;
  long long partyID_ = 0;
  double amount_ = 0;
  // The document number, counted across notes and copies; it names the MASTER and DETAIL sections.
  int m_ = 0;
};

}  // namespace

TPrintDataWriter BuildNotePrintData(const TNotePrintChoices& choices, TConnection& system, TConnection& data) {
  return TNoteWriter(choices, system, data).Run();
}

}  // namespace tarn
