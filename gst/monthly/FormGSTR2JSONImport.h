#pragma once
// The portal's GSTR-2/2A download of the return's month: a file chosen (or
// typed path loaded), its invoice items shown, then stored as the month's
// portal invoices in place of the earlier ones.
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

#include <memory>

#include "framework/_CustomPlainDialogNewForm.h"
#include "gst/monthly/Gstr2PortalImport.h"

namespace tarn {

class TFormGSTR2_JSONImport : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  TFormGSTR2_JSONImport(QWidget* owner, TGstr2Return& gstr2);

  QLineEdit* EditJSONFile = nullptr;
  QPushButton *btnB2B = nullptr, *btnLoad = nullptr, *btnImport = nullptr;
  QAction* ActImport = nullptr;
  QTabWidget* cxPageControl1 = nullptr;
  QTableView* cxGrid = nullptr;
  // The items loaded last.
  std::vector<TGstr2PortalItem> qB2B;

  void btnB2BClick();
  void btnLoadClick();
  void ActImportExecute();

 private:
  void ShowItems();
  TGstr2Return& gstr2_;
  std::unique_ptr<QAbstractItemModel> model_;
};

}  // namespace tarn
