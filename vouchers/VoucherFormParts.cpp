/*
 * Builds the widgets that voucher forms share and wires them to live data, and runs the steps for
 * refusing input, posting a batch and answering keys. Widgets are parented to the bar, list or box
 * passed in, so Qt deletes them with it. The weekday label, list totals and capitals handler keep
 * references to the caller's dataset or flag, which must live as long as the callbacks can run.
 * Totals and lock marks look columns up by field name, so the grid's columns must be declared
 * before either is added.
 */
#include "vouchers/VoucherFormParts.h"

#include <QHBoxLayout>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "framework/DBControls.h"
#include "framework/FormKeys.h"
#include "framework/GeneralFunction.h"
#include "framework/GeneralFunctionFiles.h"
#include "framework/GlobalVarUnit.h"
#include "platform/Errors.h"
#include "platform/JetFunctions.h"
#include "platform/Messages.h"
#include "framework/NarrationRemarks.h"

namespace tarn {

// The result holds copies, so the spans need to last only for the call; a field given in two parts
// appears twice.
std::vector<THeaderField> JoinFields(std::initializer_list<std::span<const THeaderField>> parts) {
  std::vector<THeaderField> fields;
  for (std::span<const THeaderField> part : parts) fields.insert(fields.end(), part.begin(), part.end());
  return fields;
}

namespace {

class TLockMarkDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Changes only the text painted: the model still holds the raw value, and anything but "1", null
  // included, paints as blank.
  QString displayText(const QVariant& value, const QLocale&) const override {
    return value.toString() == "1" ? QStringLiteral("Locked") : QString();
  }
};

}  // namespace

void MarkLockedRows(QTableView* list) {
  const int column = GridColumnOf(list, kLockColumn.field);
  // A view does not take ownership of its delegate, so the list is made its parent. A list without
  // the lock column is left alone.
  if (column >= 0) list->setItemDelegateForColumn(column, new TLockMarkDelegate(list));
}

void FollowWeekday(TDataSet& row, const char* field, QLabel* day) {
  row.AddObserver([&row, field, day] {
    // The order matters: the field is read only once the row is known to be active and not empty.
    // A null date blanks the label.
    const bool shown = row.Active() && !row.IsEmpty() && !row.FieldByName(field).IsNull();
    day->setText(QString::fromStdString(shown ? DayName(row.FieldByName(field).AsDate()) : std::string()));
  });
}

QComboBox* NewNoteReasonBox(QWidget* parent, const char* name) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  box->setEditable(true);
  box->addItems({"Post Sale Discount", "Dificiency in service", "Correction in invoice", "Change in POS",
                 "Finalization of Provisional Assessment", "Others"});
  // Adding items to an empty combo box selects the first one; without this a new note would start
  // with a reason nobody chose.
  box->setCurrentIndex(-1);
  return box;
}

void Refuse(const std::string& refusal) {
  if (!refusal.empty()) StopWithMessage(refusal, TMsgDlgType::mtWarning);
}

// False covers a refusal, a Cancel and a failed write alike, each ending before done is told.
// Exceptions not derived from std::exception pass through to the caller.
bool PostBatch(const std::string& refusal, const char* question, const std::function<void()>& write, const char* done) {
  if (!refusal.empty()) {
    ShowMessage(refusal);
    return false;
  }
  if (MessageDlg(question, TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk) return false;
  try {
    write();
  } catch (const std::exception& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    return false;
  }
  ShowMessage(done);
  return true;
}

std::function<void(TField&)> KeepInCapitals(bool& quiet) {
  return [&quiet](TField& f) {
    const std::string upper = QString::fromStdString(f.AsString()).toUpper().toStdString();
    if (!quiet && upper != f.AsString()) {
      // Writing the field runs this handler again, and the flag makes that inner call do nothing.
      // Typed "ab1" is rewritten once as "AB1"; text already in capitals is not written at all.
      quiet = true;
      f.SetAsString(upper);
      quiet = false;
    }
  };
}

TListDates AddListDates(QWidget* bar, const char* fromName, const char* toName, std::function<void()> refresh) {
  TListDates d{new TDateEdit(FinYearStart, bar), new TDateEdit(FinYearEnd, bar)};
  for (auto* e : {d.from, d.to}) e->setDisplayFormat("dd/MM/yyyy");
  d.from->setObjectName(fromName);
  d.to->setObjectName(toName);
  if (auto* row = qobject_cast<QHBoxLayout*>(bar->layout())) {
    // Counting from 0 puts the From label and box at 0 and 1 and the To pair at 2 and 3, ahead of
    // whatever the bar already holds.
    int at = 0;
    for (const auto& [caption, box] : {std::pair{"From", d.from}, std::pair{"To", d.to}}) {
      auto* label = new QLabel(caption, bar);
      label->setBuddy(box);
      row->insertWidget(at++, label);
      row->insertWidget(at++, box);
    }
  }
  // Only the To box is connected, so a changed From date takes effect when To is next left or
  // Enter is pressed in it.
  QObject::connect(d.to, &QDateEdit::editingFinished, bar, std::move(refresh));
  return d;
}

// A key that meets none of the conditions returns false, leaving it to the caller: Esc with a
// modifier, for instance, or F2 while the process tab is open.
bool VoucherKeyDown(QKeyEvent* key, QWidget* focus, const TVoucherKeys& k) {
  if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && k.forOneVoucher) {
    k.close->trigger();
    return true;
  }
  if (key->key() == Qt::Key_F2 && !k.processTab && k.listDate) {
    k.listDate->setFocus();
    return true;
  }
  if (key->key() == Qt::Key_F1 && (key->modifiers() & Qt::ControlModifier)) {
    for (TDBEdit* e : k.remarks)
      if (e && focus == e) {
        ExecuteRemarks(k.remarkModule, e);
        return true;
      }
  }
  return false;
}

QPushButton* AddBarButton(QWidget* bar, const char* caption, const char* name, std::function<void()> run,
                          QWidget* after) {
  auto* button = new QPushButton(caption, bar);
  button->setObjectName(name);
  button->setAutoDefault(false);
  auto* row = qobject_cast<QBoxLayout*>(bar->layout());
  // An after that is not in the row gives index -1, so the button lands at 0, the head of the bar.
  if (row && after) row->insertWidget(row->indexOf(after) + 1, button);
  else if (bar->layout()) bar->layout()->addWidget(button);
  QObject::connect(button, &QPushButton::clicked, bar, std::move(run));
  return button;
}

QAction* AddListExport(QWidget* bar, const char* caption, QPushButton*& button, const QTableView* list,
                       std::string name, std::string* written) {
  auto* action = new QAction(caption, bar);
  QObject::connect(action, &QAction::triggered, bar, [list, name = std::move(name), written] {
    // The grid is read when the action runs, not when it is made. The path is stored only after
    // the export returns, so a failed one leaves the earlier path.
    const std::string file = ExportGridToExcel(name, *list).string();
    if (written) *written = file;
  });
  button = AddBarButton(bar, caption, "btnExport", [action] { action->trigger(); });
  return action;
}

TGridTotals* AddListTotals(QWidget* listBox, QTableView* grid, QLabel* insertHint, TDataSet& list,
                           std::vector<std::string> fields) {
  auto* totals = new TGridTotals(grid, "Total", listBox);
  totals->setObjectName("ListTotals");
  for (const std::string& field : fields) totals->AddTotal(field, ("EditListTotal" + field).c_str());
  // Inserting at the hint's own index pushes the hint down one place, below the totals.
  if (auto* body = qobject_cast<QVBoxLayout*>(listBox->layout())) body->insertWidget(body->indexOf(insertHint), totals);
  auto show = [totals, &list, fields = std::move(fields)] {
    if (!list.Active()) return;
    for (const std::string& name : fields) {
      const size_t column = list.FieldByName(name).Index();
      double sum = 0;
      for (int i = 0; i < list.RecordCount(); ++i) {
        const TValue& v = list.RowValues(list.BookmarkAt(i))[column];
        // Nulls are skipped and so count as nothing: 100, null and 50 show 150, and an empty list
        // shows 0.
        if (!std::holds_alternative<std::monostate>(v)) sum += ValueToDouble(v);
      }
      totals->ShowTotal(name, sum);
    }
  };
  list.AddObserver(show);
  // Fills the boxes at once from a list that is already open; a closed one leaves them untouched
  // until it notifies.
  show();
  return totals;
}

}  // namespace tarn
