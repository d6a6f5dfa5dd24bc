#include "reportprinter/PrintDataSets.h"

#include <QString>

namespace tarn::rep {

TPullDataSet::TPullDataSet(std::string name, const TPrintDataReader& file, TSectionCursor::TNamer sectionOf, int last)
    : name_(std::move(name)), file_(file), cursor_(std::in_place, file, std::move(sectionOf), last) {}

TPullDataSet::TPullDataSet(std::string name, const TPrintDataReader& file, std::string section)
    : name_(std::move(name)), file_(file), section_(std::move(section)) {}

void TPullDataSet::First() {
  if (cursor_) cursor_->First();
  for (auto* c : children_) c->First();
}

void TPullDataSet::Next() {
  if (cursor_) cursor_->Next();
  for (auto* c : children_) c->First();
}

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

std::string TDataSets::Names() const {
  std::string names;
  for (const auto& s : sets_) names += (names.empty() ? "" : ", ") + s->Name();
  return names;
}

std::unique_ptr<TDataSets> DocumentDataSets(const TPrintDataReader& file, TRendering rendering,
                                            bool firstDocumentOnly) {
  auto sets = std::make_unique<TDataSets>();
  if (rendering == TRendering::DayBook || rendering == TRendering::Ledger) {
    // One document per date (per account in a ledger), its credit and debit
    // entries (a one-column ledger's rows are its credit side's), the firm's heading.
    auto& day = sets->Add(std::make_unique<TPullDataSet>(
        rendering == TRendering::DayBook ? "grp_Day" : "grp_Account", file, GroupSection));
    day.AddChild(&sets->Add(std::make_unique<TPullDataSet>(
        "dtl_Credit", file, [&day](int n) { return LeftRowSection(day.Index(), n); })));
    day.AddChild(&sets->Add(std::make_unique<TPullDataSet>(
        "dtl_Debit", file, [&day](int n) { return RightRowSection(day.Index(), n); })));
    sets->Add(std::make_unique<TPullDataSet>("mst_Main", file, MainSection()));
    return sets;
  }
  if (ArrangementOf(rendering) == TArrangement::TaxSummary) {
    // One report: the first month section stands for it (the writer always
    // writes the total's), its heading is [Master], its rows every section.
    sets->Add(std::make_unique<TPullDataSet>("grp_Report", file, TaxSummarySection, 1));
    sets->Add(std::make_unique<TPullDataSet>("dsMain3B", file, TaxMasterSection()));
    sets->Add(std::make_unique<TPullDataSet>("dsSummary3B", file, TaxSummarySection));
    return sets;
  }
  if (rendering == TRendering::FlexReport) {
    // One sheet per page of the laid-out text, its lines one under another.
    auto& page = sets->Add(std::make_unique<TPullDataSet>("grp_Page", file, GroupSection));
    page.AddChild(&sets->Add(std::make_unique<TPullDataSet>(
        "dtl_Line", file, [&page](int n) { return LeftRowSection(page.Index(), n); })));
    return sets;
  }
  if (rendering == TRendering::VATSummary) {
    // One group of accounts after another with its balances, the firm and the period.
    auto& group = sets->Add(std::make_unique<TPullDataSet>("grp_VAT", file, GroupSection));
    group.AddChild(&sets->Add(std::make_unique<TPullDataSet>(
        "dtl_Account", file, [&group](int n) { return LeftRowSection(group.Index(), n); })));
    sets->Add(std::make_unique<TPullDataSet>("mst_Main", file, MainSection()));
    return sets;
  }
  if (rendering == TRendering::FinalStatement) {
    // One statement: the first left line stands for it (every writer writes
    // one); its two columns side by side, the firm and the totals, and the
    // balance sheet's schedules, each with its accounts.
    sets->Add(std::make_unique<TPullDataSet>("grp_Statement", file,
                                             [](int n) { return LeftRowSection(n); }, 1));
    sets->Add(std::make_unique<TPullDataSet>("dtl_Left", file, [](int n) { return LeftRowSection(n); }));
    sets->Add(std::make_unique<TPullDataSet>("dtl_Right", file, [](int n) { return RightRowSection(n); }));
    sets->Add(std::make_unique<TPullDataSet>("mst_Main", file, MainSection()));
    auto& schedule = sets->Add(std::make_unique<TPullDataSet>("grp_Sch", file, ScheduleSection));
    schedule.AddChild(&sets->Add(std::make_unique<TPullDataSet>(
        "dtl_Sch", file, [&schedule](int n) { return ScheduleRowSection(schedule.Index(), n); })));
    return sets;
  }
  if (rendering == TRendering::StockBook) {
    // One item (one item group) after another with its lines, the firm's heading.
    auto& master = sets->Add(std::make_unique<TPullDataSet>("dsMain", file, GroupSection));
    master.AddChild(&sets->Add(std::make_unique<TPullDataSet>(
        "dsDetail", file, [&master](int n) { return LeftRowSection(master.Index(), n); })));
    sets->Add(std::make_unique<TPullDataSet>("dsMasterLedger", file, MainSection()));
    return sets;
  }
  if (rendering == TRendering::Cover) {
    // One envelope or label per addressee.
    sets->Add(std::make_unique<TPullDataSet>("dsPerson", file, AddresseeSection));
    return sets;
  }
  if (ArrangementOf(rendering) != TArrangement::Documents &&
      ArrangementOf(rendering) != TArrangement::ChallanDocuments)
    return sets;
  auto& master = sets->Add(std::make_unique<TPullDataSet>("mst_Bill", file, MasterSection, firstDocumentOnly ? 1 : 0));
  auto& lines = sets->Add(std::make_unique<TPullDataSet>(
      "dtl_Bill", file, [&master](int d) { return DetailSection(master.Index(), d); }));
  master.AddChild(&lines);
  if (rendering == TRendering::Bill || rendering == TRendering::JobWork) {
    master.AddChild(&sets->Add(std::make_unique<TPullDataSet>(
        "dtl_Sum", file, [&master](int s) { return SummarySection(master.Index(), s); })));
  } else if (rendering == TRendering::Challan) {
    master.AddChild(&sets->Add(std::make_unique<TPullDataSet>("dtl_Sum", file, ChallanSummarySection)));
  }
  sets->Add(std::make_unique<TPullDataSet>("mst_Header", file, HeaderSection()));
  return sets;
}

}  // namespace tarn::rep
