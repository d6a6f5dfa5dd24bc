#pragma once
// What the goods-code and service-code pick lists share: one read-only list of
// a reference table filtered in memory by a search box, and a Select that
// hands the current row back to the caller.
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <functional>
#include <memory>
#include <string>

#include "framework/_CustomPlainDialogNewForm.h"
#include "platform/DataSetModel.h"
#include "platform/Query.h"

namespace tarn {

class TCodeHelpDialog : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  // table: lib_HSN or lib_SAC of the reference file; code and description: its columns.
  TCodeHelpDialog(QWidget* owner, const std::string& caption, const std::string& table, const std::string& codeColumn,
                  const std::string& descriptionColumn);
  ~TCodeHelpDialog() override;

  TQuery qMain;
  bool Selected = false;
  QLineEdit* EditSearch = nullptr;
  QPushButton* btnSelect = nullptr;
  QTableView* cxGrid1 = nullptr;

  // Puts the list on the row of that id (nothing moves when it is not there).
  void PositionOn(long long id);
  // The current row's values; empty ones when no row passes the search.
  long long ChosenID();
  std::string ChosenCode();
  std::string ChosenDescription();
  double ChosenRate();

  void Select();

 protected:
  bool FormKeyDown(QKeyEvent* key) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  bool HasCurrentRow() const;
  void SyncGrid();
  std::string codeColumn_, descriptionColumn_;
  std::unique_ptr<TDataSetModel> model_;
  bool syncing_ = false;
};

// F1 / F2 of the item and account masters: the goods (HSN) or services (SAC)
// list opens on the record's last chosen row; a chosen row gives the record its
// code, rate and row id, and the record's one dated rate takes the rate (a
// first one from firstDate is made when it has none; two or more stay as they
// are). pick, when given, runs the list in place of its modal loop (tests).
// The chosen rate, or -1 when nothing was chosen.
double PickCodeIntoRecord(QWidget* owner, bool goods, TDataSet& record, TDataSet& datedRates, const QDate& firstDate,
                          const std::function<void(TCodeHelpDialog&)>& pick);

}  // namespace tarn
