/*
 * Builds the extra detail dialog and its two special editors, the date box and the description
 * box, over a row the document owns. The constructor makes every field panel, reads the
 * definitions and lets Arrange place, caption and hide the panels and fill the master choices. The
 * date and description boxes follow the row through an observation and write back by Take, on
 * losing focus and again when the dialog closes. Their flags keep the two directions apart, so
 * that showing a value is not mistaken for typing and a write does not repaint the box halfway.
 */
#include "documents/ExtraDetailForm.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "framework/HeaderFields.h"
#include "framework/MainConnections.h"
#include "masters/SimpleListMasterForm.h"
#include "platform/Errors.h"
#include "platform/Messages.h"

namespace tarn {

namespace {

// Writes into the document's row, putting it in edit state; a refusal of the
// row is told and the box shows the row again.
template <class TWrite>
bool WriteRow(TDataSet& ds, TWrite write) {
  // A closed or empty dataset has no row to write to, so the write is dropped without a message.
  if (!ds.Active() || ds.IsEmpty()) return false;
  try {
    // Only a browsing row is switched to edit; one already being edited or inserted keeps its
    // state. Nothing is posted here, so saving stays with the document.
    if (ds.State() == TDataSetState::dsBrowse) ds.Edit();
    write();
    return true;
  } catch (const EAbort&) {
    return false;  // the document has told its refusal
  } catch (const std::exception& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    return false;
  }
}

// Shared by the field panels and the remarks caption, so that all editors start at the same left
// edge.
constexpr int kCaptionWidth = 170;

// The item's four remark lines, under one caption.
constexpr THeaderField kItemRemarks[] = {
    {.name = "EditRemark1", .caption = "Item Remarks", .field = "Remark1", .width = TWidth::Line, .maxLength = 50},
    {.name = "EditRemark2", .field = "Remark2", .width = TWidth::Line, .maxLength = 50},
    {.name = "EditRemark3", .field = "Remark3", .width = TWidth::Line, .maxLength = 50},
    {.name = "EditRemark4", .field = "Remark4", .width = TWidth::Line, .maxLength = 100},
};

// Wraps an editor in a framed row with its caption. The label is handed back through the reference
// because most captions are known only once the fields are arranged. The editor arrives without a
// parent and is given to the panel, which then owns it and hides it along with itself.
QFrame* NewPanel(const std::string& name, QWidget* parent, QLabel*& label, QWidget* editor) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QString::fromStdString(name));
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(6, 2, 6, 2);
  label = new QLabel(panel);
  label->setFixedWidth(kCaptionWidth);
  row->addWidget(label);
  editor->setParent(panel);
  row->addWidget(editor, 1);
  label->setBuddy(editor);
  return panel;
}

}  // namespace

// ---- Date box ----------------------------------------------------------

TExtraDateEdit::TExtraDateEdit(TDataSet& dataSet, std::string fieldName, QWidget* parent)
    : QDateEdit(parent), dataSet_(dataSet), fieldName_(std::move(fieldName)) {
  setDisplayFormat("dd/MM/yyyy");
  setMinimumDate(QDate(1900, 1, 1));
  setSpecialValueText(" ");  // the lowest date stands for no date
  // Set before dateChanged is connected, so the blank starting value does not count as the user's
  // change.
  setDate(minimumDate());
  observation_.Watch(dataSet_, [this] { Show(); });
  connect(this, &QDateEdit::dateChanged, this, [this] {
    if (!showing_) changed_ = true;
  });
  Show();
}


// Brings the row's value into the box. A closed dataset, a missing field, a null or an invalid
// date all end at the minimum date, which the box draws as blank. The showing_ flag tells the
// dateChanged handler that the change comes from here.
void TExtraDateEdit::Show() {
  if (changed_) return;  // the user's typing stands until it is taken
  TField* f = dataSet_.Active() && !dataSet_.IsEmpty() ? dataSet_.FindField(fieldName_) : nullptr;
  const QDate d = f && !f->IsNull() ? f->AsDate() : QDate();
  const QDate shown = d.isValid() ? d : minimumDate();
  if (shown == date()) return;
  showing_ = true;
  setDate(shown);
  showing_ = false;
}

// Moves a changed date into the row. Without a change it only shows the row again, which also
// removes the current date that focusInEvent offered and nobody edited.
void TExtraDateEdit::Take() {
  if (!changed_) {
    Show();
    return;
  }
  // The date is copied and changed_ dropped before the write, because a notice from the dataset
  // may run Show meanwhile and replace what the box holds. The closing Show then displays the
  // row's own value, also after a refused write.
  const QDate d = date();
  changed_ = false;
  WriteRow(dataSet_, [&] {
    TField& f = dataSet_.FieldByName(fieldName_);
    // The minimum date stands for blank, so it is stored as null and not as 01/01/1900.
    if (d == minimumDate()) f.Clear();
    else f.SetAsDate(d);
  });
  Show();
}

void TExtraDateEdit::focusInEvent(QFocusEvent* event) {
  // Today's date is offered under showing_, so changed_ stays false and merely passing through an
  // empty box writes nothing.
  if (date() == minimumDate() && !changed_) {
    showing_ = true;
    setDate(QDate::currentDate());
    showing_ = false;
  }
  QDateEdit::focusInEvent(event);
  setSelectedSection(QDateTimeEdit::DaySection);  // typing starts with the day
}

void TExtraDateEdit::focusOutEvent(QFocusEvent* event) {
  QDateEdit::focusOutEvent(event);
  Take();
}

// ---- Description box ---------------------------------------------------

TExtraMemo::TExtraMemo(TDataSet& dataSet, std::string fieldName, QWidget* parent)
    : QPlainTextEdit(parent), dataSet_(dataSet), fieldName_(std::move(fieldName)) {
  setTabChangesFocus(true);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  observation_.Watch(dataSet_, [this] { Show(); });
  Show();
}


// Leaves the text alone while the user is in the box or a write is under way; either would
// otherwise lose typing to a notice from the dataset.
void TExtraMemo::Show() {
  if (writing_ || hasFocus()) return;
  TField* f = dataSet_.Active() && !dataSet_.IsEmpty() ? dataSet_.FindField(fieldName_) : nullptr;
  const QString text = f ? QString::fromStdString(f->AsString()) : QString();
  // Equal text is not set again, since setPlainText resets the cursor and the undo history.
  if (text != toPlainText()) setPlainText(text);
}

// Writes only when the text differs from the field, so leaving an untouched description does not
// put the row in edit state.
void TExtraMemo::Take() {
  TField* f = dataSet_.Active() && !dataSet_.IsEmpty() ? dataSet_.FindField(fieldName_) : nullptr;
  const std::string text = toPlainText().toStdString();
  if (!f || f->AsString() == text) return;
  writing_ = true;
  WriteRow(dataSet_, [&] { dataSet_.FieldByName(fieldName_).SetAsString(text); });
  writing_ = false;
}

void TExtraMemo::focusInEvent(QFocusEvent* event) {
  QPlainTextEdit::focusInEvent(event);
  if (OnFocus) OnFocus(true);
}

void TExtraMemo::focusOutEvent(QFocusEvent* event) {
  QPlainTextEdit::focusOutEvent(event);
  Take();
  if (OnFocus) OnFocus(false);
  // Show does nothing while the box has the focus, so changes to the row in that time, or a
  // refused write, are caught up here.
  Show();
}

// ---- The dialog --------------------------------------------------------

TFormExtraDetail::TFormExtraDetail(QWidget* owner, TExtraDetailKind kind, TDataSet& row, TDataSet& definitions,
                                   TConnection* data)
    : T_FormCustomPlainDialogNew(owner), kind_(std::move(kind)), row_(row) {
  // The body reads kind_, since the parameter has been moved from.
  setWindowTitle(QString::fromStdString(kind_.caption));
  TConnection* conn = data ? data : &MainConnections().Conn_Data;
  qExMaster.SetConnection(conn);
  qExMaster.SetUpdateMode(TUpdateMode::umMemoryOnly);
  qExMaster.SetSQL("SELECT mainID, Description FROM mst_FlexMas ORDER BY mainID");
  // Each master field has a query of its own because each is bound to a different ParentID and all
  // four lists stay open side by side.
  for (TQuery& q : qExDetail) {
    q.SetConnection(conn);
    q.SetUpdateMode(TUpdateMode::umMemoryOnly);
    q.SetSQL("SELECT mainID, Description FROM trn_FlexMas WHERE ParentID = :ParentID ORDER BY Description, mainID");
  }

  for (int i = 0; i < 4; ++i) {
    // Arrays count from 0, names and columns from 1: index 0 is CmbMaster1 on the column ExMasID1.
    const std::string n = std::to_string(i + 1);
    CmbMaster[i] = new TBoundComboBox(row_, "ExMasID" + n);
    CmbMaster[i]->setObjectName(QString::fromStdString("CmbMaster" + n));
    GrpBoxMaster[i] = NewPanel("GrpBoxMaster" + n, cxGroupBox1, lblMaster[i], CmbMaster[i]);
    EditOther[i] = new TDBEdit(row_, "ExOth" + n);
    EditOther[i]->setObjectName(QString::fromStdString("EditOther" + n));
    EditOther[i]->setMaxLength(25);
    GrpBoxOther[i] = NewPanel("GrpBoxOther" + n, cxGroupBox1, lblOther[i], EditOther[i]);
  }
  for (int i = 0; i < 2; ++i) {
    const std::string n = std::to_string(i + 1);
    EditDate[i] = new TExtraDateEdit(row_, "ExDate" + n);
    EditDate[i]->setObjectName(QString::fromStdString("EditDate" + n));
    GrpBoxDate[i] = NewPanel("GrpBoxDate" + n, cxGroupBox1, lblDate[i], EditDate[i]);
  }
  if (kind_.remarks) {
    GrpBoxRemark = new QFrame(cxGroupBox1);
    GrpBoxRemark->setObjectName("GrpBoxRemark");
    const THeaderBoxes remarks = LayOutFields(GrpBoxRemark, row_, kItemRemarks, 1, TFill::Down);
    for (int i = 0; i < 4; ++i) EditRemark[i] = remarks.Box<TDBEdit>("EditRemark" + std::to_string(i + 1));
    // The lines stand where the other fields' boxes do.
    GrpBoxRemark->layout()->setContentsMargins(6, 2, 6, 2);
    remarks.Caption("EditRemark1")->setFixedWidth(kCaptionWidth);
  }
  if (kind_.memo != TExtraDetailKind::TMemo::None) {
    EditMemo = new TExtraMemo(row_, "ItemDesc");
    EditMemo->setObjectName("EditMemo");
    QLabel* caption = nullptr;
    GrpBoxMemo = NewPanel("GrpBoxMemo", cxGroupBox1, caption, EditMemo);
    caption->setText("Item Description");
    caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    EditMemo->setMinimumHeight(80);
    // Hidden until Arrange finds the description switched on in the definitions.
    GrpBoxMemo->setVisible(false);
    if (kind_.memo == TExtraDetailKind::TMemo::Switching)
      // Enter makes a new line of the description: the form sees no keys meanwhile.
      EditMemo->OnFocus = [this](bool entered) { SetKeyPreview(!entered); };
  }

  ActInsert = new QAction("Insert", this);
  connect(ActInsert, &QAction::triggered, this, [this] { ActInsertExecute(); });

  // Comes last: Arrange needs the definitions and places panels that must all exist by then.
  defs_ = ExtraFieldDefsOf(definitions, kind_.prefix, kind_.counts);
  Arrange();
}

TFormExtraDetail::~TFormExtraDetail() = default;

QFrame* TFormExtraDetail::PanelOf(const TExtraFieldPanel& p) const {
  // Panels number their fields from 1 within each kind, so n = 1 is index 0. Here n must be 1 to 4
  // for masters and texts and 1 or 2 for dates.
  const int i = p.n - 1;
  switch (p.kind) {
    case TExtraFieldKind::Master: return GrpBoxMaster[i];
    case TExtraFieldKind::Date: return GrpBoxDate[i];
    case TExtraFieldKind::Text: return GrpBoxOther[i];
  }
  return nullptr;
}

QWidget* TFormExtraDetail::EditorOf(const TExtraFieldPanel& p) const {
  const int i = p.n - 1;
  switch (p.kind) {
    case TExtraFieldKind::Master: return CmbMaster[i];
    case TExtraFieldKind::Date: return EditDate[i];
    case TExtraFieldKind::Text: return EditOther[i];
  }
  return nullptr;
}

// Lays out the panels, sets the tab order, the height and the first focus. It creates the layout
// of cxGroupBox1, so it is meant to run once, from the constructor.
void TFormExtraDetail::Arrange() {
  // Opened first because nameOf searches it while ExtraFieldLayout works out the panels.
  qExMaster.Open();
  const TMasterNameOf nameOf = [this](long long id) -> std::optional<std::string> {
    if (!qExMaster.Locate("mainID", {TValue{id}})) return std::nullopt;
    return qExMaster.FieldByName("Description").AsString();
  };
  panels_ = ExtraFieldLayout(defs_, kind_.counts, nameOf, kind_.remarks ? 1 : 0);

  auto* layout = new QVBoxLayout(cxGroupBox1);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(2);
  std::vector<QWidget*> order;
  if (GrpBoxRemark) {
    layout->addWidget(GrpBoxRemark);
    for (TDBEdit* e : EditRemark) order.push_back(e);
  }
  auto place = [&](const TExtraFieldPanel& p) {
    QFrame* panel = PanelOf(p);
    layout->addWidget(panel);
    // Hidden panels are placed and join the tab order as well; Qt passes over hidden widgets both
    // in the layout and when tabbing.
    panel->setVisible(p.shown);
    order.push_back(EditorOf(p));
    const int i = p.n - 1;
    const QString caption = QString::fromStdString(p.caption);
    switch (p.kind) {
      case TExtraFieldKind::Master:
        lblMaster[i]->setText(caption);
        // Without a master there is no ParentID to ask for, so the query stays closed and the box
        // gets no choices.
        if (p.masterID > 0) {
          qExDetail[i].SetParam("ParentID", TValue{p.masterID});
          if (qExDetail[i].Active()) qExDetail[i].Requery();
          else qExDetail[i].Open();
          FillMasterChoices(i);
        }
        break;
      case TExtraFieldKind::Date: lblDate[i]->setText(caption); break;
      case TExtraFieldKind::Text: lblOther[i]->setText(caption); break;
    }
  };
  for (const TExtraFieldPanel& p : panels_)
    if (p.docked) place(p);
  // The description comes below all the docked fields.
  if (GrpBoxMemo && ExtraSwitchOn(defs_.isMemo)) {
    layout->addWidget(GrpBoxMemo);
    GrpBoxMemo->setVisible(true);
    order.push_back(EditMemo);
  } else if (GrpBoxMemo) {
    layout->addWidget(GrpBoxMemo);
  }
  // A sequence outside 0..99 is never docked: such a field stands below the rest.
  for (const TExtraFieldPanel& p : panels_)
    if (!p.docked) place(p);
  layout->addStretch(1);
  order.push_back(btnClose);
  for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
  // The height is the fields' hint plus the button box plus 8, but at least 150: a hint of 200
  // with a box of 40 gives 248, while 80 with 40 gives 128 and so 150.
  resize(width(), std::max(150, layout->sizeHint().height() + cxGroupBox2->height() + 8));
  // Focus goes to the first editor in use. The dialog is not on screen yet, so isVisible would be
  // false throughout; isHidden tells what was hidden on purpose. The panel is what gets hidden,
  // hence the look at the parent. With no field shown, the Close button is the one left.
  for (QWidget* w : order)
    if (!w->isHidden() && w->parentWidget() && !w->parentWidget()->isHidden()) {
      w->setFocus();
      break;
    }
}

void TFormExtraDetail::FillMasterChoices(int i) {
  // The list starts with a blank entry carrying a null value, so a choice can be taken back. With
  // the query closed it is the only entry.
  std::vector<std::pair<std::string, TValue>> choices{{"", TValue{}}};
  TQuery& q = qExDetail[i];
  if (q.Active()) {
    for (q.First(); !q.Eof(); q.Next())
      choices.emplace_back(q.FieldByName("Description").AsString(), TValue{q.FieldByName("mainID").AsInteger()});
    q.First();
  }
  CmbMaster[i]->SetChoices(choices);
}

std::vector<std::string> TFormExtraDetail::ShownCaptions() const {
  std::vector<std::string> out;
  for (const TExtraFieldPanel& p : panels_)
    if (p.shown) out.push_back(p.caption);
  return out;
}

bool TFormExtraDetail::FormKeyDown(QKeyEvent* key) {
  if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier) {
    // The key counts as handled even when the focus is not on a master box and the action finds
    // nothing to do.
    ActInsert->trigger();
    return true;
  }
  // Without key preview switching Enter leaves the description for the next field.
  if (IsEnterKey(key) && EditMemo && focusWidget() == EditMemo) {
    MoveFocusByEnter(this, key);
    return true;
  }
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

// Opens the value list of the master whose box has the focus and does nothing for any other focus.
// The inner block ends the value dialog before the list is read again.
void TFormExtraDetail::ActInsertExecute() {
  for (const TExtraFieldPanel& p : panels_) {
    if (p.kind != TExtraFieldKind::Master || p.masterID <= 0) continue;
    const int i = p.n - 1;
    if (focusWidget() != CmbMaster[i]) continue;
    {
      TFormFlexDetail values(this, static_cast<int>(p.masterID));
      values.setWindowTitle(QString::fromStdString(p.caption));
      values.ShowModal();
    }
    // A value just added can be picked at once.
    qExDetail[i].Requery();
    FillMasterChoices(i);
    CmbMaster[i]->setFocus();
    return;
  }
}

// Closing need not take the focus from an editor first, so both kinds of box are asked for their
// value here, before the base class ends the dialog. Take writes nothing where nothing was
// changed, so a value already taken on losing focus is not written twice.
void TFormExtraDetail::done(int result) {
  // What is being typed belongs to the row even when the dialog closes from it.
  for (TExtraDateEdit* e : EditDate) e->Take();
  if (EditMemo) EditMemo->Take();
  T_FormCustomPlainDialogNew::done(result);
}

}  // namespace tarn
