#pragma once
// The base of the vouchers with lines: the master base with a line dataset
// shown in a grid on the Process tab. Header and lines are saved together: the
// header first, then the lines with the header's new key, as one whole.
#include <functional>
#include <utility>

#include "framework/LineGrid.h"
#include "framework/_CustomMasterNewForm.h"

namespace tarn {

// Lets a grid edit a dataset's rows in place: typing changes the current row,
// moving to another row posts it.
class TEditableDataSetModel : public TDataSetModel, public TRefusingCells {
  Q_OBJECT
 public:
  using TDataSetModel::TDataSetModel;
  bool TakeRefusal() override { return std::exchange(refused_, false); }
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  // The background of a stored row (its visible index), when the form paints rows by what they hold.
  std::function<QVariant(int row)> RowBackground;

 protected:
  int VisibleRows() const override;

 private:
  bool refused_ = false;
};

// Enter in a grid that edits rows in place: the next cell that may be typed
// in, else the first of the next row; past the last row a new row starts,
// unless the row being added is still untouched. A new row refused stays unmade.
void NextGridCell(QTableView* grid, TDataSet& rows, const std::function<bool(int column)>& typable);

class T_FormCustomDetailNew : public T_FormCustomMasterNew {
  Q_OBJECT
 public:
  explicit T_FormCustomDetailNew(QWidget* owner = nullptr, TConnection* data = nullptr);
  ~T_FormCustomDetailNew() override;

  void FormCreate() override;

  // The lines of the row in qMain, by ParentID.
  TQuery qDetail;
  // Further line datasets kept in step with qDetail (the taka rows of a line).
  std::vector<TQuery*> ExtraDetailDataSets;
  void RegisterExtraDetailDataSet(TQuery& lines);

  QFrame* cxGroupBox6 = nullptr;  // the line grid
  QFrame* cxGroupBox7 = nullptr;  // totals
  TLineGrid* cxGrid1 = nullptr;
  TEditableDataSetModel* DetailModel() const { return detailModel_.get(); }

 protected:
  void BeforeSaveTransaction() override;
  void qMainBeforePost() override;
  void qMainAfterPost() override;
  void qMainBeforeCancel() override;
  void qMainAfterCancel() override;
  void qMainAfterScroll() override;
  virtual void qDetailNewRecord();
  // The focus left the lines: the line being typed is posted, an untouched new
  // one dropped; a refusal has told its reason, any other failure is shown.
  void TakeTypedLine();
  std::vector<TDataSet*> SavedDataSets() override;
  std::vector<TQuery*> LineDataSets() override;
  bool UntouchedNewRow() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ReopenLines();
  void PostTypedLines();
  std::unique_ptr<TEditableDataSetModel> detailModel_;
};

}  // namespace tarn
