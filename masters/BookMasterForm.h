#pragma once
// The books (bill series) of the open firm: name, module, the prefix and
// suffix of the printed bill number, typed bill numbers, and rewriting the
// printed numbers of the book's bills after its series changed.
#include <QLineEdit>
#include <QPushButton>

#include "framework/DBControls.h"
#include "framework/_CustomMasterNewForm.h"
#include "framework/BoundComboBox.h"

namespace tarn {

class TFormBookMaster : public T_FormCustomMasterNew {
  Q_OBJECT
 public:
  explicit TFormBookMaster(QWidget* owner = nullptr);

  TDBEdit* EditDescription = nullptr;      // "Book Name"
  TBoundComboBox* cmbHeadCode = nullptr;   // "Head"
  TDBEdit* EditBookCode = nullptr;         // "Bill Series (Prefix)"
  TDBEdit* EditBookCodeS = nullptr;        // "Bill Series (Suffix)"
  QLineEdit* EditSample = nullptr;         // "Sample :"
  TBoundComboBox* cmbIsManually = nullptr; // "Bill Number Manually Enter ?"
  QPushButton* btnChangeSeries = nullptr;  // "Change Series in Transaction"

  // "Change Series in Transaction".
  void ChangeSeriesInTransaction();

 protected:
  void qMainBeforePost() override;
  void AskBeforeDelete() override;
  void ActAddExecute() override;
  void actEditExecute() override;

 private:
  void PrepareFields();
  void ShowSampleAndEnabling();
  void SeriesChanged();
  std::string Text(const char* field);
};

extern TFormBookMaster* FormBookMaster;
void RegisterBookMasterRunner();

}  // namespace tarn
