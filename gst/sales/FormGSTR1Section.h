#pragma once
// The GSTR-1 section viewers: the period's rows of one section in a list, and
// one row with its lines on the second page. They change nothing: the rows are
// rebuilt from the documents at every import, so adding and deleting are not
// offered and every change is refused. The business-to-business viewer opens
// the document behind an invoice instead, where it can be corrected.
#include <string>
#include <vector>

#include "framework/DBControls.h"
#include "framework/GridColumns.h"
#include "framework/_CustomDetailNewForm.h"
#include "gst/sales/Gstr1Period.h"
#include "gst/sales/Gstr1Sections.h"

namespace tarn {

extern const char* const kNoEditInViewMode;  // "You Can Not Edit From View Mode"

class TFormGSTR1Section : public T_FormCustomDetailNew {
  Q_OBJECT
 public:
  // The rows of the period (the year-level rows when period.YearRows()).
  TFormGSTR1Section(QWidget* owner, const TGstr1Period& period, TSectionView view, const std::string& firmStateID);

  const TSectionView& View() const { return view_; }
  // True for the yearly return's rows.
  const bool ViewMode;
  // The boxes of the second page, in the order of the view's record fields.
  std::vector<TDBEdit*> Boxes;
  TGridTotals* listTotals = nullptr;  // under the list's totalled columns
  TGridTotals* lineTotals = nullptr;  // under the lines' totalled columns
  // The totals as shown, each after its column's caption: "Amount 1234.50" pairs.
  std::string ListTotalsText() const;
  std::string LineTotalsText() const;

 protected:
  void ActAddExecute() override {}
  void actDeleteExecute() override {}
  void _ActInsertExecute() override {}
  void qDetailBefore_Delete_Edit_Insert() override;

 private:
  void Refuse();
  TSectionView view_;
};

// The business-to-business viewer: "Open" starts the entry form of the
// invoice's source document on that document.
class TFormGSTR1B2B : public TFormGSTR1Section {
  Q_OBJECT
 public:
  TFormGSTR1B2B(QWidget* owner, const TGstr1Period& period, const std::string& firmStateID);

 protected:
  void actEditExecute() override;
  // The list takes the keyboard: Enter opens the invoice's document at once.
  void showEvent(QShowEvent* event) override;
};

// The entry form that opens a document of a ModName ("SALE", "JOBW", "SERV",
// "OOS"): its class and launch mode ("S" sale, "I" job-work bill), and whether
// it opens the document for change (a sale or job-work bill only for viewing).
struct TSourceForm {
  std::string formClass;
  std::string mode;
  bool openOnRecord = false;
};
TSourceForm SourceFormOf(const std::string& modName);

// Shows the viewer of a tree row's section modally (viewer and tag as in
// Gstr1TreeRows()).
void ShowSectionViewer(QWidget* owner, const TGstr1Period& period, const std::string& viewer, const std::string& tag,
                       const std::string& firmStateID);

}  // namespace tarn
