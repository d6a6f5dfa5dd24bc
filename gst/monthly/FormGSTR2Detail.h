#pragma once
// One section of the inward-supply return as it was built at Go: a read-only
// list titled with the tree row's description, on one page captioned with
// the section's code. The view changes nothing.
#include <QTabWidget>
#include <QTableView>

#include <memory>
#include <string>

#include "framework/_CustomPlainDialogNewForm.h"
#include "gst/monthly/Gstr2Return.h"

namespace tarn {

class TFormGSTR2Detail : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  // sectionCode: "B2BR", "IMPG", "IMPS", "DBNR", "NIL", "ADVP", "ADVA", "HSN",
  // "B2BU", "ITC" or "DBNU"; another code shows no page.
  static std::unique_ptr<TFormGSTR2Detail> CreateSection(QWidget* owner, const TGstr2Return& gstr2,
                                                         const std::string& sectionCode, const QString& caption);

  const std::string SectionCode;
  QTabWidget* cxPageControl1 = nullptr;
  QTableView* cxGrid = nullptr;  // the section's list; nullptr without a page

 private:
  TFormGSTR2Detail(QWidget* owner, const TGstr2Return& gstr2, std::string sectionCode, const QString& caption);
  std::unique_ptr<QAbstractItemModel> model_;
};

}  // namespace tarn
