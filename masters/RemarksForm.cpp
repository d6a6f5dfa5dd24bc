/*
 * Adds picking by Enter to the list of remarks, which is limited to the current firm and one
 * module.
 */
#include "masters/RemarksForm.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

#include "framework/GlobalVarUnit.h"
#include "framework/FormKeys.h"

namespace tarn {

TFormRemarks* FormRemarks = nullptr;

namespace {
TListScope ModuleScope(const std::string& moduleName) {
  TListScope s;
  s.firmID = CurrentFirmID;
  s.moduleName = moduleName;
  return s;
}
}  // namespace

TFormRemarks::TFormRemarks(QWidget* owner, const std::string& ModuleName)
    : TFormSimpleListMaster(owner, RemarksDef(), ModuleScope(ModuleName)) {}

// Enter with a modifier, or while ProcessTabShowing() is true, is not a pick and goes to the base
// class like other keys.
bool TFormRemarks::FormKeyDown(QKeyEvent* key) {
  if (IsEnterKey(key) && key->modifiers() == Qt::NoModifier && !ProcessTabShowing()) {
    // Enter picks: an empty list picks an empty text, which the caller appends as nothing.
    std::string text;
    if (qMainList.Active() && !qMainList.IsEmpty()) text = qMainList.FieldByName("Remark").AsString();
    QApplication::clipboard()->setText(QString::fromStdString(text));
    // Set before close(), so the flag already holds when anything reacts to the closing.
    RemarkChosen = true;
    close();
    return true;
  }
  return TFormSimpleListMaster::FormKeyDown(key);
}

}  // namespace tarn
