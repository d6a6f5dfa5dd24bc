#include "vouchers/VoucherFormParts.h"

#include "platform/Errors.h"

namespace tarn {

void TakeDateEdit(QObject* owner, QDateEdit* edit, TDataSet& row, const char* field, const bool& showing,
                  std::function<void()> reshow) {
  QObject::connect(edit, &QDateEdit::dateChanged, owner, [&row, &showing, field, reshow](const QDate& date) {
    if (showing || !row.Active() || row.IsEmpty()) return;
    const QDate value = date > kNoVoucherDate ? date : QDate();
    if (row.FieldByName(field).AsDate() == value) return;
    try {
      if (row.State() == TDataSetState::dsBrowse) row.Edit();
      if (value.isValid()) row.FieldByName(field).SetAsDate(value);
      else row.FieldByName(field).Clear();
    } catch (const EAbort&) {
      reshow();
    }
  });
}

}  // namespace tarn
