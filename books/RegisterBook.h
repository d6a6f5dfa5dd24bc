#pragma once
// The registers: the documents of one kind for a period, one row per document
// (bill-wise) or one row per document line (item-wise): sales, sales returns,
// purchases, purchase returns, receipts, payments, job-work bills, service
// bills and job-work delivery challans. Each kind has its two queries (the
// payments and receipts one), its grid views with their columns, grouping and
// totals, and the column headers the firm gave its additions, deductions and
// extra line columns. Nothing here writes.
#include <QDate>

#include <filesystem>
#include <string>
#include <vector>

#include "books/GridView.h"
#include "platform/Query.h"

namespace tarn {

// A register kind: "SALE", "SRET", "PURC", "PRET", "REC", "PAY", "JOBW", "SERV", "DC_J".
struct TRegisterKind {
  const char* Code;
  const char* Caption;    // the window's, which also names the layout and export files
  char Family;            // 'S' sales, 'P' purchases, 'R' payments and receipts, 'J' job work, 'V' service, 'D' challans
  const char* Selector;   // the flag or tag the kind's documents carry
};
// The kinds in menu order; nullptr for a code that is none of them.
const std::vector<TRegisterKind>& RegisterKinds();
const TRegisterKind* RegisterKindOf(const std::string& code);

class TRegisterBook {
 public:
  // data: the firm-year file; system: the file with the firm's settings.
  // everyJobFlag: the job-work bills of every flag, as the analyses count
  // them; the register itself lists those of its own flag.
  TRegisterBook(TConnection& data, TConnection& system, const std::string& kind, bool everyJobFlag = false);

  const TRegisterKind& Kind;
  std::string Register;  // the kind's code
  std::string Caption;

  // The queries (qSP / qSPDtl, qPayRec, qJob / qJobDtl, qSrv / qSrvDtl, qDC1 / qDC1_Dtl).
  TQuery BillWise, ItemWise;
  TGridView BillView, ItemView;

  bool HasItemWise() const { return Kind.Family != 'R'; }
  // Enter and a double click open a row's document, except in the challan register.
  bool OpensDocuments() const { return Kind.Family != 'D'; }
  // The register's pair of layout files in the program's Report folder.
  std::filesystem::path LayoutFile() const;
  std::filesystem::path ItemLayoutFile() const;
  // Brings back the saved layouts over the default views (a missing file
  // leaves its view as it is); stores both.
  void RestoreLayouts();
  void StoreLayouts() const;

  // Loads the rows of the period into the bill-wise or the item-wise query.
  void Load(bool itemWise, const QDate& from, const QDate& to);

  // The query texts, the kind's parameters bound at load.
  std::string BillWiseSQL() const;
  std::string ItemWiseSQL() const;
  // The masters the item-wise query reads once ahead of its lines (its lookups).
  std::vector<std::string> ItemWiseMasters() const;

 private:
  // The item-wise query, then its lookups: the bills, then the masters.
  std::vector<std::string> ItemWiseQueries() const;
  void DefineViews();
  void ApplyFirmHeaders(TConnection& system);
  bool everyJobFlag_;
};

}  // namespace tarn

namespace tarn {

// The form that edits a register row's document, opened on it: "TFormSale"
// with "R" for a sales return; payments and receipts of the years from 2019
// open by their category. ownedByScreen: the register screen owns the form
// (payments and receipts), else the main window. Empty for the challans.
struct TRegisterDocumentForm {
  std::string FormClass, Mode;
  bool OwnedByScreen = false;
};
TRegisterDocumentForm DocumentFormOf(const std::string& kind, int fromYear, const std::string& category);

}  // namespace tarn
