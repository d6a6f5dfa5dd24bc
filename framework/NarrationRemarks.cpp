/*
 * Runs the remarks form for a focused narration edit and takes the chosen text from the clipboard;
 * Chosen tells only that there was a choice. The text is appended to the dataset's field, then the
 * edit is refreshed from that field.
 */
#include "framework/NarrationRemarks.h"

#include <QApplication>
#include <QClipboard>

#include "framework/DBControls.h"
#include "framework/FormRegistry.h"

namespace tarn {

void ExecuteRemarks(const std::string& ModuleCode, TDBEdit* NarrationEdit) {
  if (!NarrationEdit || !NarrationEdit->hasFocus()) return;
  bool chosen = false;
  TLaunchArgs a;
  a.ModuleCode = ModuleCode;
  a.Chosen = &chosen;
  if (!RunFormOnMain("TFormRemarks", a) || !chosen) return;
  TDataSet& data = NarrationEdit->DataSet();
  if (!data.Active()) return;
  // A record already being inserted or edited keeps its state. The appended remark is left
  // unposted.
  if (data.State() == TDataSetState::dsBrowse) data.Edit();
  TField& field = data.FieldByName(NarrationEdit->FieldName());
  const std::string remark = QApplication::clipboard()->text().toStdString();
  field.SetAsString(field.AsString() + remark);
  NarrationEdit->setText(QString::fromStdString(field.AsString()));
  NarrationEdit->setCursorPosition(static_cast<int>(NarrationEdit->text().size()));
}

}  // namespace tarn
