#pragma once
// What the voucher forms share in their widgets: a date box that writes its
// field whole, and shows no date as an empty box.
#include <QDate>
#include <QDateEdit>

#include <functional>

#include "platform/DataSet.h"

namespace tarn {

// The earliest date a box shows; it stands for "no date".
inline const QDate kNoVoucherDate(1899, 12, 30);

// Every date the box takes goes into the field of the voucher's row (putting
// it in edit); a change the row refuses shows the stored dates again (reshow).
// showing: set while the form itself puts the row's dates into the boxes.
void TakeDateEdit(QObject* owner, QDateEdit* edit, TDataSet& row, const char* field, const bool& showing,
                  std::function<void()> reshow);

}  // namespace tarn
