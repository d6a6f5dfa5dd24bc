#pragma once
// The pull datasets a template reads: each walks one family of sections of the
// print-data file (MASTER-m, DETAIL-m-d, SUMMARY-m-s) or reads one section
// (Header). First sets the index to 1, Next adds 1, the end comes at the first
// section whose SrNo is empty, and a value is the key of the current section.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "printing/PrintDataFile.h"
#include "printing/ReportIdentifiers.h"

namespace tarn::rep {

class TPullDataSet {
 public:
  // A dataset of rows; with last, the walk ends after that index.
  TPullDataSet(std::string name, const TPrintDataReader& file, TSectionCursor::TNamer sectionOf, int last = 0);
  // A dataset of one row: one section, no index, no end.
  TPullDataSet(std::string name, const TPrintDataReader& file, std::string section);

  const std::string& Name() const { return name_; }
  bool HasRows() const { return cursor_.has_value(); }
  void First();
  void Next();
  bool Eof() const { return cursor_ && cursor_->Eof(); }
  std::string Value(const std::string& key) const { return file_.Value(Section(), key); }
  std::string Section() const { return cursor_ ? cursor_->Section() : section_; }
  int Index() const { return cursor_ ? cursor_->Index() : 1; }

  // Datasets that First and Next of this one set back to their first row (a
  // document's lines).
  void AddChild(TPullDataSet* child) { children_.push_back(child); }

 private:
  std::string name_;
  const TPrintDataReader& file_;
  std::optional<TSectionCursor> cursor_;
  std::string section_;
  std::vector<TPullDataSet*> children_;
};

// The datasets of one print job; the first is the master (one row per document).
class TDataSets {
 public:
  TPullDataSet& Add(std::unique_ptr<TPullDataSet> set);
  // By name without case; nullptr when there is none.
  TPullDataSet* Find(const std::string& name) const;
  TPullDataSet* Master() const { return sets_.empty() ? nullptr : sets_.front().get(); }
  std::string Names() const;  // "mst_Bill, dtl_Bill, …", for messages

 private:
  std::vector<std::unique_ptr<TPullDataSet>> sets_;
};

// The datasets of the document renderings (bill, job-work, service, notes,
// other outward, challan): mst_Bill over MASTER-m, dtl_Bill over DETAIL-m-d,
// mst_Header over Header, and for the bill and job-work renderings dtl_Sum
// over SUMMARY-m-s (the challan's over SUMMARY-s). firstDocumentOnly: the
// master ends after document 1. The day book's: grp_Day over Group-g with
// dtl_Credit over LDetail-g-n, dtl_Debit over RDetail-g-n and mst_Main over
// Main; the ledger's the same with grp_Account over Group-g. The VAT
// summary's: grp_VAT over Group-g with dtl_Account over LDetail-g-n and
// mst_Main over Main. The final statements': grp_Statement (one row) with
// dtl_Left over LDetail-n, dtl_Right over RDetail-n, mst_Main over Main and
// grp_Sch over SchMain-s with dtl_Sch over SchDetail-s-n. Covers and labels:
// dsPerson over DETAIL-n. Empty for the other renderings.
std::unique_ptr<TDataSets> DocumentDataSets(const TPrintDataReader& file, TRendering rendering,
                                            bool firstDocumentOnly);

}  // namespace tarn::rep
