#pragma once
// A header's date that may stay blank (the shipping bill's, the original
// bill's of a return): blank until a date is given. A blank box cannot be
// typed in, so on taking the focus it offers the bill's own date to type
// over; the offer is stored only once it is changed, and a box left with it
// unchanged is blank again.
#include <QDateEdit>

#include <string>

#include "platform/DataSet.h"

namespace tarn {

class TOfferedDateEdit : public QDateEdit {
 public:
  // field: the header's date shown and written; offered: the header's date offered.
  TOfferedDateEdit(TDataSet& main, std::string field, std::string offered, QWidget* parent);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void Show();
  void Write(const QDate& date);
  void ShowDate(const QDate& date);
  TDataSet& main_;
  const std::string field_, offered_;
  TDataSetObservation observation_;
  bool showing_ = false;
};

}  // namespace tarn
