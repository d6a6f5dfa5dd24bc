#pragma once
// Choosing a party's free delivery challans while a bill is entered, and
// turning their lines into the bill's lines. The bill kind is a parameter: a
// sale bill takes general challans and proforma invoices, a job-work bill its
// issue challans. The dialog writes nothing to the challan tables; the bill
// marks the challans it took inside its own save (MarkChallansBilled) and
// frees them when it is deleted (FreeBilledChallans).
#include <QLineEdit>
#include <QTableView>

#include <memory>
#include <string>
#include <vector>

#include "framework/_CustomPlainDialogNewForm.h"
#include "platform/DataSetModel.h"
#include "platform/Query.h"

namespace tarn {

extern const char* const kChallanMerge;  // "Challan Merge ?"

// What a kind of bill takes: "SALE" general challans and proforma invoices
// marked "S", "JOB" issue challans marked "J".
struct TChallanBillKind {
  std::string mode;
  std::vector<std::string> tags;  // trn_DC.Tag listed
  std::string letter;             // trn_DC.LinkCode1 written by the bill
};
TChallanBillKind ChallanBillKindOf(const std::string& mode);

// The party's challans of the kind that no bill has taken yet, by date and
// number: mainID, BillNo1, BillDate, PartyName, Gross, CGST, SGST, IGST, ROff,
// Net, IsSelect (0) and the rest the dialog reads. Parameter PartyID.
void SetFreeChallansSQL(TQuery& q, const TChallanBillKind& kind);

// Appends one challan's lines to the bill's lines (target, the bill's line
// dataset with its field handlers bound): each line gets ItemID, then Rate,
// then Quantity, so the bill computes the rest itself. merge: a line of the
// same item and rate takes the quantity; otherwise each challan line becomes a
// line of its own carrying the challan's number (IW_Col1) and the line's
// description.
void MergeChallanLines(TConnection& data, long long challanID, const std::string& challanNo, TDataSet& target,
                       bool merge);

// A list whose rows a mark field (1: marked) picks: the mark shows as a tick,
// marked rows in yellow, the others white.
class TMarkedRowsModel : public TDataSetModel {
 public:
  TMarkedRowsModel(TDataSet& rows, std::string markField);
  void Repaint() { Refresh(); }
  QVariant data(const QModelIndex& index, int role) const override;
  static const QColor& MarkedColor();

 private:
  std::string markField_;
};

class TFormChallanSelection : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  // target: the bill's lines; null writes no line.
  TFormChallanSelection(QWidget* owner, int partyID, std::string mode, TDataSet* target);
  ~TFormChallanSelection() override;

  const int PartyID;
  const std::string Mode;
  double SelectedTotal = 0;
  bool MergeLines = false;
  std::string ChallanIDs;  // the marked challans' mainIDs, "3,8", once closed

  TQuery qHelp;
  QTableView* cxGrid = nullptr;
  QLineEdit* EditTotal = nullptr;
  // Space or Enter on the current row: marks or unmarks it and moves on.
  void ToggleCurrent();
  void ShowSelectedTotal();

 protected:
  bool FormKeyDown(QKeyEvent* key) override;
  void done(int result) override;

 private:
  void Closing();
  TDataSet* target_;
  std::unique_ptr<TDataSetModel> model_;
  bool closed_ = false;
};

// Makes the bills' "Select Challan(s)" reach this dialog; the lines go into
// the calling bill form's line dataset.
void RegisterChallanSelectionForm();

}  // namespace tarn
