/*
 * Lays out one bill line as a column of caption, percentage and amount, and keeps it in step with
 * the line's dataset. A typed value passes from the editor through Commit into the field; the
 * change comes back through the observation to ShowLine, which refreshes the read-only boxes and
 * those editors nobody is typing in. The modified flag of an editor steers both directions: Commit
 * writes only when it is set, and ShowLine refreshes only when it is clear. Closing commits first,
 * so the last value typed is not lost.
 */
#include "documents/BillAdjustmentForm.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLocale>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "framework/DisplayFormat.h"
#include "framework/GeneralFunction.h"
#include "platform/DataSet.h"
#include "platform/Errors.h"
#include "platform/Messages.h"

namespace tarn {

namespace {

constexpr int kCaptionWidth = 130;
constexpr int kPercentWidth = 70;
constexpr int kAmountWidth = 110;

// Gives empty text when the line is closed or empty or lacks the field, so a missing value looks
// different from 0.
QString Shown(TDataSet& line, const std::string& field) {
  const TField* f = line.Active() && !line.IsEmpty() ? line.FindField(field) : nullptr;
  if (!f) return {};
  // A percentage and an amount both show to two places.
  const bool percent = field.find("Per") != std::string::npos;
  return QString::fromStdString(DisplayFigure(f->AsFloat(), percent ? kPercent : kMoney));
}

QLineEdit* ReadOnlyBox(QWidget* parent, const char* name) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setReadOnly(true);
  // Without focus the box also stays out of the tab order, so Tab runs through the editors only.
  box->setFocusPolicy(Qt::NoFocus);
  box->setAlignment(Qt::AlignRight);
  box->setFixedWidth(kAmountWidth);
  return box;
}

}  // namespace

// ---- One bound number ------------------------------------------------------

TAdjustmentEdit::TAdjustmentEdit(TDataSet& line, std::string fieldName, QWidget* parent)
    : QLineEdit(parent), line_(line), fieldName_(std::move(fieldName)) {
  setObjectName(QString::fromStdString("Edit" + fieldName_));
  setAlignment(Qt::AlignRight);
  // Each part of the pattern is optional, so a lone "-" or "." is already acceptable. That matters
  // because QLineEdit holds back editingFinished while its validator rejects the text; Commit then
  // reads such text as 0.
  setValidator(new QRegularExpressionValidator(QRegularExpression(R"(-?\d*(\.\d*)?)"), this));
  connect(this, &QLineEdit::editingFinished, this, [this] { Commit(); });
  Show();
}

void TAdjustmentEdit::Show() {
  const QString text = Shown(line_, fieldName_);
  // Unchanged text is not set again, which leaves the cursor and selection alone.
  if (text != this->text()) setText(text);
  setModified(false);
}

void TAdjustmentEdit::Commit() {
  if (!isModified()) return;
  // Cleared before the write, so that a refresh set off by the write reaches this editor too, and
  // a second call finds nothing to do.
  setModified(false);
  if (!line_.Active() || line_.IsEmpty()) return;
  // A text that is no number yet ("", "-", ".") stands for 0.
  bool ok = false;
  // The C locale takes the point as decimal separator, as the validator does, whatever the user's
  // regional settings.
  double value = QLocale::c().toDouble(text().trimmed(), &ok);
  if (!ok) value = 0;
  try {
    // A row already being edited or inserted is left in its state. The row is not posted here;
    // that is up to the document.
    if (line_.State() == TDataSetState::dsBrowse) line_.Edit();
    line_.FieldByName(fieldName_).SetAsFloat(value);
  } catch (const EAbort&) {
    // The line's rules have told their refusal.
  } catch (const std::exception& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
  }
  // Runs after success and failure alike: a typed 10 becomes "10.00", and a refused value gives
  // way to what the field still holds.
  Show();
}

void TAdjustmentEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  selectAll();  // typing replaces the number shown
}

// ---- The dialog ------------------------------------------------------------

TFormBillAdjustment::TFormBillAdjustment(QWidget* owner, TDataSet& line, TDataSet& settings,
                                         const TAdjustmentKind& kind, const QString& caption)
    : T_FormCustomPlainDialogNew(owner), line_(line) {
  setWindowTitle(caption);
  auto* layout = new QVBoxLayout(cxGroupBox1);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->setSpacing(4);
  // Adds one captioned line to the dialog. The new container comes back through box, and the
  // returned pair lets the caller append its own widgets and tie the label to one of them.
  auto row = [this, layout](QWidget*& box, const QString& text) {
    box = new QWidget(cxGroupBox1);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(text, box);
    label->setFixedWidth(kCaptionWidth);
    h->addWidget(label);
    layout->addWidget(box);
    return std::make_pair(h, label);
  };

  QWidget* amountRow = nullptr;
  auto [amountLayout, amountLabel] = row(amountRow, "Bill Amount");
  // Takes the place of the percentage box and the 20 wide "%" label that the rows below have
  // before their amounts.
  amountLayout->addSpacing(kPercentWidth + amountLayout->spacing() + 20);
  EditAmount = ReadOnlyBox(amountRow, "EditAmount");
  amountLabel->setBuddy(EditAmount);
  amountLayout->addWidget(EditAmount);
  amountLayout->addStretch(1);

  QWidget* previous = nullptr;
  // Hidden rows get widgets as well, so Find knows them. Which rows show is settled here once;
  // ShowLine later refreshes texts, not visibility.
  for (TBillAdjustmentRow& r : AdjustmentRows(settings, line, kind)) {
    TRowWidgets w;
    w.row = r;
    auto [h, label] = row(w.box, QString::fromStdString(r.caption));
    w.box->setObjectName(QString::fromStdString("row" + r.amountField));
    w.caption = label;
    w.percent = new TAdjustmentEdit(line, r.perField, w.box);
    w.percent->setFixedWidth(kPercentWidth);
    h->addWidget(w.percent);
    auto* sign = new QLabel("%", w.box);
    sign->setFixedWidth(20);
    h->addWidget(sign);
    w.amount = new TAdjustmentEdit(line, r.amountField, w.box);
    w.amount->setFixedWidth(kAmountWidth);
    // The row's caption names its percentage; the amount beside it is named by both.
    label->setBuddy(w.percent);
    w.amount->setAccessibleName(QString::fromStdString(r.caption) + " Amount");
    h->addWidget(w.amount);
    h->addStretch(1);
    // Hidden rows take no room and no focus.
    w.box->setVisible(r.shown);
    // Percentage, then its amount, then the next row.
    if (previous) setTabOrder(previous, w.percent);
    setTabOrder(w.percent, w.amount);
    previous = w.amount;
    // The copy shares the widget pointers; the widgets themselves belong to their Qt parents.
    rows_.push_back(w);
  }
  if (previous) setTabOrder(previous, btnClose);

  QWidget* grossRow = nullptr;
  auto [grossLayout, grossLabel] = row(grossRow, "Gross Amount");
  grossLayout->addSpacing(kPercentWidth + grossLayout->spacing() + 20);
  EditGross = ReadOnlyBox(grossRow, "EditGross");
  grossLabel->setBuddy(EditGross);
  grossLayout->addWidget(EditGross);
  grossLayout->addStretch(1);
  layout->addStretch(1);

  // The callback uses the editors in rows_. As a member declared after rows_, the observation is
  // destroyed before that list and before the base class deletes the child widgets.
  observation_.Watch(line_, [this] { ShowLine(); });
  ShowLine();
  // Typing can start at once in the first visible percentage; with no row shown the focus is left
  // as it is.
  for (const TRowWidgets& w : rows_)
    if (w.row.shown) {
      w.percent->setFocus();
      break;
    }
  // The width is fixed by the columns, 130 + 70 + 110 + 80 = 390; the height follows from the rows
  // that show.
  resize(kCaptionWidth + kPercentWidth + kAmountWidth + 80, sizeHint().height());
}


// Refreshes all rows rather than one, since a single percentage can change its amount and the
// gross.
void TFormBillAdjustment::ShowLine() {
  EditAmount->setText(Shown(line_, "Amount"));
  EditGross->setText(Shown(line_, "Gross"));
  // An editor being typed in keeps its text until it is left.
  for (const TRowWidgets& w : rows_)
    for (TAdjustmentEdit* e : {w.percent, w.amount})
      if (!e->isModified()) e->Show();
}

// QDialog sends both accept and reject through here, so Esc also keeps the typed value. A value
// the line refuses does not hold the dialog open. Editors without a change return from Commit at
// once, hidden ones included.
void TFormBillAdjustment::done(int result) {
  // Closing takes what the editor in use holds.
  for (const TRowWidgets& w : rows_) {
    w.percent->Commit();
    w.amount->Commit();
  }
  T_FormCustomPlainDialogNew::done(result);
}

// The pointer leads into rows_ and stays valid because only the constructor adds to that list.
const TFormBillAdjustment::TRowWidgets* TFormBillAdjustment::Find(const std::string& amountField) const {
  for (const TRowWidgets& w : rows_)
    if (w.row.amountField == amountField) return &w;
  return nullptr;
}

QWidget* TFormBillAdjustment::Row(const std::string& amountField) const {
  const TRowWidgets* w = Find(amountField);
  return w ? w->box : nullptr;
}

// Looked up by the amount field too: "Add1" gives the editor bound to AddPer1.
TAdjustmentEdit* TFormBillAdjustment::PercentEdit(const std::string& amountField) const {
  const TRowWidgets* w = Find(amountField);
  return w ? w->percent : nullptr;
}

TAdjustmentEdit* TFormBillAdjustment::AmountEdit(const std::string& amountField) const {
  const TRowWidgets* w = Find(amountField);
  return w ? w->amount : nullptr;
}

QLabel* TFormBillAdjustment::Caption(const std::string& amountField) const {
  const TRowWidgets* w = Find(amountField);
  return w ? w->caption : nullptr;
}

bool TFormBillAdjustment::RowShown(const std::string& amountField) const {
  const TRowWidgets* w = Find(amountField);
  return w && w->row.shown;
}

// ---- The five documents' dialogs -------------------------------------------

TFormSaleAdjustment::TFormSaleAdjustment(QWidget* owner, TDataSet& line, TDataSet& firm)
    : TFormBillAdjustment(owner, line, firm, kSaleAdjustments, "Sale Adjustments...") {
  setObjectName("FormSaleAdjustment");
}

TFormJobworkAdjustment::TFormJobworkAdjustment(QWidget* owner, TDataSet& line, TDataSet& firm1)
    : TFormBillAdjustment(owner, line, firm1, kJobworkAdjustments, "Jobwork Adjustments...") {
  setObjectName("FormJobworkAdjustment");
}

TFormServiceAdjustment::TFormServiceAdjustment(QWidget* owner, TDataSet& line, TDataSet& firm2)
    : TFormBillAdjustment(owner, line, firm2, kServiceAdjustments, "Service Adjustments...") {
  setObjectName("FormServiceAdjustment");
}

TFormOIAdjustment::TFormOIAdjustment(QWidget* owner, TDataSet& line, TDataSet& firm4)
    : TFormBillAdjustment(owner, line, firm4, kOIAdjustments, "Other Inward Supply Adjustments...") {
  setObjectName("FormOIAdjustment");
}

// The challan and purchase kinds have the same empty prefix and six additions as the sale, so only
// the settings dataset handed in sets them apart.
TFormDC_JobAdjustment::TFormDC_JobAdjustment(QWidget* owner, TDataSet& line, TDataSet& firm5)
    : TFormBillAdjustment(owner, line, firm5, kDC_JobAdjustments, "Delivery Challan Adjustments...") {
  setObjectName("FormDC_JobAdjustment");
}

TFormPurchaseAdjustment::TFormPurchaseAdjustment(QWidget* owner, TDataSet& line, TDataSet& firm3)
    : TFormBillAdjustment(owner, line, firm3, kPurchaseAdjustments, "Purchase Adjustments...") {
  setObjectName("FormPurchaseAdjustment");
}

}  // namespace tarn
