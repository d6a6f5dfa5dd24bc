#include "reportprinter/PrintDataSets.h"

#include <QString>

namespace tarn::rep {

TPullDataSet::TPullDataSet(std::string name, const TPrintData& data, TSectionOf sectionOf)
    : name_(std::move(name)), data_(data), sectionOf_(std::move(sectionOf)), hasRows_(true) {}

TPullDataSet::TPullDataSet(std::string name, const TPrintData& data, std::string section)
    : name_(std::move(name)),
      data_(data),
      sectionOf_([section = std::move(section)](int) { return section; }),
      hasRows_(false) {}

void TPullDataSet::First() {
  index_ = 1;
  passed_ = false;
  for (auto* c : children_) c->index_ = 1;
}

void TPullDataSet::Next() {
  if (stay_)
    passed_ = true;
  else
    ++index_;
  for (auto* c : children_) c->index_ = 1;
}

bool TPullDataSet::Eof() const { return hasRows_ && (passed_ || data_.IsSectionEmpty(Section())); }

std::string TPullDataSet::Value(const std::string& key) const { return data_.ReadDataValue(Section(), key); }

std::string TPullDataSet::Section() const { return sectionOf_(index_); }

TPullDataSet& TDataSets::Add(std::unique_ptr<TPullDataSet> set) {
  sets_.push_back(std::move(set));
  return *sets_.back();
}

TPullDataSet* TDataSets::Find(const std::string& name) const {
  const QString wanted = QString::fromStdString(name);
  for (const auto& s : sets_)
    if (wanted.compare(QString::fromStdString(s->Name()), Qt::CaseInsensitive) == 0) return s.get();
  return nullptr;
}

std::unique_ptr<TDataSets> BillDataSets(const TPrintData& data, bool oneDocument) {
  auto sets = std::make_unique<TDataSets>();
  auto& master = sets->Add(std::make_unique<TPullDataSet>(
      "mst_Bill", data, [](int m) { return "MASTER-" + std::to_string(m); }));
  master.SetStay(oneDocument);
  auto& lines = sets->Add(std::make_unique<TPullDataSet>("dtl_Bill", data, [&master](int d) {
    return "DETAIL-" + std::to_string(master.Index()) + "-" + std::to_string(d);
  }));
  auto& summary = sets->Add(std::make_unique<TPullDataSet>("dtl_Sum", data, [&master](int s) {
    return "SUMMARY-" + std::to_string(master.Index()) + "-" + std::to_string(s);
  }));
  master.AddChild(&lines);
  master.AddChild(&summary);
  sets->Add(std::make_unique<TPullDataSet>("mst_Header", data, std::string("Header")));
  return sets;
}

}  // namespace tarn::rep
