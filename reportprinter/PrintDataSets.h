#pragma once
// The pull datasets a template reads: each walks one family of sections of the
// print-data file (MASTER-m, DETAIL-m-d, SUMMARY-m-s) or reads one section
// (Header). First sets the index to 1, Next adds 1, the end comes at the first
// section whose SrNo is empty, and a value is the key of the current section.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tarn::rep {

// What the report printer reads of a print-data file.
class TPrintData {
 public:
  virtual ~TPrintData() = default;
  // Empty for a missing section or key; names match without case.
  virtual std::string ReadDataValue(const std::string& section, const std::string& key) const = 0;
  // True when the section's SrNo holds nothing but blanks, or is missing.
  virtual bool IsSectionEmpty(const std::string& section) const = 0;
};

class TPullDataSet {
 public:
  using TSectionOf = std::function<std::string(int index)>;
  // A dataset of rows; sectionOf names the section of row index.
  TPullDataSet(std::string name, const TPrintData& data, TSectionOf sectionOf);
  // A dataset of one row: one section, no index, no end.
  TPullDataSet(std::string name, const TPrintData& data, std::string section);

  const std::string& Name() const { return name_; }
  bool HasRows() const { return hasRows_; }
  void First();
  void Next();
  bool Eof() const;
  std::string Value(const std::string& key) const;
  std::string Section() const;
  int Index() const { return index_; }

  // Datasets whose index Next of this one sets back to 1 (a document's lines).
  void AddChild(TPullDataSet* child) { children_.push_back(child); }
  // A file of exactly one document: Next keeps the index (and still resets the
  // lines) and ends the walk, so that its one row is printed once.
  void SetStay(bool stay) { stay_ = stay; }

 private:
  std::string name_;
  const TPrintData& data_;
  TSectionOf sectionOf_;
  bool hasRows_;
  bool stay_ = false;
  bool passed_ = false;
  int index_ = 0;
  std::vector<TPullDataSet*> children_;
};

// The datasets of one print job; the first is the master (one row per document).
class TDataSets {
 public:
  TPullDataSet& Add(std::unique_ptr<TPullDataSet> set);
  // By name without case; nullptr when there is none.
  TPullDataSet* Find(const std::string& name) const;
  TPullDataSet* Master() const { return sets_.empty() ? nullptr : sets_.front().get(); }

 private:
  std::vector<std::unique_ptr<TPullDataSet>> sets_;
};

// The bill form's datasets: mst_Bill over MASTER-m, dtl_Bill over DETAIL-m-d,
// dtl_Sum over SUMMARY-m-s and mst_Header over Header.
std::unique_ptr<TDataSets> BillDataSets(const TPrintData& data, bool oneDocument);

}  // namespace tarn::rep
