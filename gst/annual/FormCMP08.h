#pragma once
// The CMP-08 screen: the quarter, Go, the statement's five rows of boxes
// (rows 1, 2 and 4 typed over, rows 3 and 5 their totals) and the workbook
// (Cmp08.h computes and writes them).
#include <QLineEdit>

#include <array>
#include <filesystem>

#include "framework/_CustomTreeDialogQuarterlyForm.h"
#include "gst/annual/Cmp08.h"

namespace tarn {

class TFormCMP08 : public T_FormCustomTreeDialogQuarterly {
  Q_OBJECT
 public:
  explicit TFormCMP08(QWidget* owner, const QDate& today = QDate::currentDate());

  // The ten amounts as Go computed them; zero until then and after Cancel.
  TCmp08Figures Figures;
  // The five rows as the boxes show them.
  TCmp08Statement Statement;
  QLabel* _lblTitle = nullptr;
  QWidget* Statement_Area = nullptr;
  // cxSpinEdit1 .. cxSpinEdit22: rows 1 and 2 five boxes each, rows 3 to 5
  // four (no taxable value).
  std::array<QLineEdit*, 22> cxSpinEdit{};
  QAction* ActExport_Excel = nullptr;
  QPushButton* btnExcel = nullptr;
  std::filesystem::path LastWorkbook;

  void ComputeStatement();
  void ShowStatement();
  // A typed box changed: rows 3 and 5 follow.
  void cxSpinEdit1PropertiesChange(const QLineEdit* typing);
  void ActExport_ExcelExecute();
  // The box of a row (1-5) and column.
  QLineEdit* Box(int row, int column) const;

 protected:
  void ActGoExecute() override;
  void ActCancelExecute() override;

 private:
  void LayOutStatement();
};

void RegisterCMP08Runner();

}  // namespace tarn
