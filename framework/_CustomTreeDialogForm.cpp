/*
 * Holds a return's sections as rows of qMain and mirrors them in a tree model, below a bar where a
 * period is picked. Rows posted to qMain reach the screen through an observation that makes
 * RebuildTree build the model again, so nothing else here edits the model's rows. The enabled
 * state of ActGo is the form's state: disabled means the period is locked and the tree shows. The
 * buttons follow their actions, so code switches the actions alone. Extra columns go in before the
 * first row, because adding one reopens the table.
 */
#include "framework/_CustomTreeDialogForm.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <map>

#include "framework/GlobalVarUnit.h"

namespace tarn {

T_FormCustomTreeDialog::T_FormCustomTreeDialog(QWidget* owner, bool cancellable, bool firmStatusBar)
    : T_FormCustomPlainDialogNew(owner), cancellable_(cancellable) {
  resize(720, 480);
  qMain.AddFieldDef("ID", TFieldType::ftInteger);
  qMain.AddFieldDef("ParentID", TFieldType::ftInteger);
  qMain.AddFieldDef("Code", TFieldType::ftString);
  qMain.AddFieldDef("Description", TFieldType::ftString, 200);
  qMain.AddFieldDef("Remarks", TFieldType::ftString, 50);
  qMain.Open();

  auto* layout = new QVBoxLayout(cxGroupBox1);
  layout->setContentsMargins(2, 2, 2, 2);
  if (firmStatusBar) {
    _dxStatusBar1 = new QFrame(cxGroupBox1);
    _dxStatusBar1->setObjectName("_dxStatusBar1");
    _dxStatusBar1->setFrameShape(QFrame::StyledPanel);
    auto* bar = new QHBoxLayout(_dxStatusBar1);
    bar->setContentsMargins(4, 2, 4, 2);
    // A GSTIN is capitals, as the returns file it, whatever case it was kept in.
    const std::string gstin = QString::fromStdString(FirmGSTIN).toUpper().toStdString();
    // Texts, captions and statusPanels share one index. The firm's name has no caption and the
    // year carries its own, so 2018 and 2019 give "F.Y. : 2018-2019".
    const std::array<std::string, 4> texts = {CurrentFirmName, FirmPAN, gstin,
                                              "F.Y. : " + std::to_string(CurrentFromYear) + "-" +
                                                  std::to_string(CurrentToYear)};
    const std::array<const char*, 4> captions = {nullptr, "PAN :", "GSTIN :", nullptr};
    for (size_t i = 0; i < statusPanels.size(); ++i) {
      statusPanels[i] = new QLabel(QString::fromStdString(texts[i]), _dxStatusBar1);
      // An empty PAN or GSTIN loses its caption, but its empty label is still made, so each panel
      // keeps its index.
      if (captions[i] && !texts[i].empty()) {
        auto* caption = new QLabel(captions[i], _dxStatusBar1);
        caption->setBuddy(statusPanels[i]);
        bar->addWidget(caption);
      }
      // The firm's name takes the spare width, which pushes the other panels to the right.
      bar->addWidget(statusPanels[i], i == 0 ? 1 : 0);
    }
    layout->addWidget(_dxStatusBar1);
  }

  _GrpBoxTop = new QFrame(cxGroupBox1);
  _GrpBoxTop->setObjectName("_GrpBoxTop");
  periodBar_ = new QHBoxLayout(_GrpBoxTop);
  periodBar_->setContentsMargins(4, 4, 4, 4);
  cxLabel19 = new QLabel(_GrpBoxTop);
  cxLabel19->setObjectName("cxLabel19");
  periodBar_->addWidget(cxLabel19);
  _EditYear = new QLineEdit(_GrpBoxTop);
  _EditYear->setObjectName("_EditYear");
  _EditYear->setReadOnly(true);
  _EditYear->setFocusPolicy(Qt::NoFocus);
  _EditYear->setFixedWidth(fontMetrics().horizontalAdvance("0000-0000") + 16);
  _EditYear->setAlignment(Qt::AlignRight);
  cxLabel19->setBuddy(_EditYear);
  periodBar_->addWidget(_EditYear);

  // Alt+G through the button's access letter.
  ActGo = new QAction("&Go", this);
  connect(ActGo, &QAction::triggered, this, [this] { ActGoExecute(); });
  btnGo = new QPushButton(ActGo->text(), _GrpBoxTop);
  btnGo->setObjectName("btnGo");
  // A button in a dialog is auto-default unless told otherwise, and Enter could then press it
  // while another control has the focus.
  btnGo->setAutoDefault(false);
  connect(btnGo, &QPushButton::clicked, ActGo, &QAction::trigger);
  connect(ActGo, &QAction::changed, btnGo, [this] { btnGo->setEnabled(ActGo->isEnabled()); });
  periodBar_->addWidget(btnGo);
  ActCancel = new QAction("Cancel", this);  // Esc in the tree; Alt+C is Close
  // The action exists even on screens without Cancel, so Go and Cancel can switch it with no null
  // check; only btnCancel stays null there.
  ActCancel->setEnabled(false);
  connect(ActCancel, &QAction::triggered, this, [this] { ActCancelExecute(); });
  if (cancellable_) {
    btnCancel = new QPushButton(ActCancel->text(), _GrpBoxTop);
    btnCancel->setObjectName("btnCancel");
    btnCancel->setAutoDefault(false);
    // The action was disabled before the connection below exists, so the button's first state is
    // set by hand.
    btnCancel->setEnabled(false);
    connect(btnCancel, &QPushButton::clicked, ActCancel, &QAction::trigger);
    connect(ActCancel, &QAction::changed, btnCancel, [this] { btnCancel->setEnabled(ActCancel->isEnabled()); });
    periodBar_->addWidget(btnCancel);
  }
  periodBar_->addStretch(1);
  layout->addWidget(_GrpBoxTop);

  _GrpBoxMiddle = new QFrame(cxGroupBox1);
  _GrpBoxMiddle->setObjectName("_GrpBoxMiddle");
  auto* middle = new QVBoxLayout(_GrpBoxMiddle);
  middle->setContentsMargins(0, 0, 0, 0);
  _TreeList = new QTreeView(_GrpBoxMiddle);
  _TreeList->setObjectName("_TreeList");
  _TreeList->setModel(&treeModel);
  _TreeList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  _TreeList->setSelectionBehavior(QAbstractItemView::SelectRows);
  _TreeList->setAlternatingRowColors(false);
  _TreeList->setUniformRowHeights(true);
  // A section's text too long for the tree keeps its end, which tells
  // sections of one kind apart ("… (as per Our Record)", "… (as per GSTN Record)").
  _TreeList->setTextElideMode(Qt::ElideMiddle);
  // Grid lines both ways; the chosen row keeps its text readable under them.
  _TreeList->setStyleSheet(
      "QTreeView::item { border: 1px solid #d0d0d0; } QTreeView::item:selected { background: #cce8ff; color: black; }");
  // The labels give the model its two columns. They come before the resize modes, which the header
  // takes only for sections that exist.
  treeModel.setHorizontalHeaderLabels({"Description", "Remarks"});
  _TreeList->header()->setStretchLastSection(false);
  _TreeList->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  _TreeList->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  middle->addWidget(_TreeList);
  layout->addWidget(_GrpBoxMiddle, 1);
  _GrpBoxMiddle->hide();

  observation_.Watch(qMain, [this] { RebuildTree(); });
  connect(_TreeList, &QTreeView::doubleClicked, this, [this] { OpenTreeRow(); });
}

QLabel* T_FormCustomTreeDialog::PutTitle(const QString& text, const QString& color) {
  auto* title = new QLabel(text, _GrpBoxTop);
  title->setObjectName("_lblTitle");
  title->setStyleSheet("font-weight: bold;" + (color.isEmpty() ? QString() : " color: " + color + ";"));
  // The title and its gap take places 0 and 1 and move the caption and year box along, which is
  // why PutPeriodPicker looks places up instead of counting on fixed ones.
  periodBar_->insertWidget(0, title);
  periodBar_->insertSpacing(1, 12);
  return title;
}

void T_FormCustomTreeDialog::showEvent(QShowEvent* event) {
  T_FormCustomPlainDialogNew::showEvent(event);
  // With the period locked the picker is disabled and could not take the focus, so a form shown
  // again after Go is left as it was.
  if (!PeriodLocked() && PeriodPicker()->isEnabled()) PeriodPicker()->setFocus();
}

const QColor& T_FormCustomTreeDialog::CategoryColor() {
  static const QColor red(Qt::red);
  return red;
}

// The list must hold at least one control, since its first becomes the caption's buddy in place of
// the year box. Without a title, two controls land at places 1 and 2, the year box moves to 3, and
// "Year :" then takes 3 and pushes the box to 4.
void T_FormCustomTreeDialog::PutPeriodPicker(std::initializer_list<QWidget*> picker) {
  int at = periodBar_->indexOf(cxLabel19) + 1;
  for (QWidget* w : picker) periodBar_->insertWidget(at++, w);
  cxLabel19->setBuddy(*picker.begin());
  auto* year = new QLabel("Year :", _GrpBoxTop);
  year->setObjectName("lblYear");
  year->setBuddy(_EditYear);
  periodBar_->insertWidget(periodBar_->indexOf(_EditYear), year);
}

void T_FormCustomTreeDialog::AddTreeRow(int id, int parentID, const std::string& code, const std::string& description,
                                        const std::string& remarks) {
  // The tree skips the row until Post returns the table to browsing. A child may be added before
  // its parent, since RebuildTree links rows only after reading them all.
  qMain.Append();
  qMain.FieldByName("ID").SetAsInteger(id);
  qMain.FieldByName("ParentID").SetAsInteger(parentID);
  qMain.FieldByName("Code").SetAsString(code);
  qMain.FieldByName("Description").SetAsString(description);
  qMain.FieldByName("Remarks").SetAsString(remarks);
  qMain.Post();
}

void T_FormCustomTreeDialog::AddTreeColumn(const std::string& field, const std::string& caption, const TFormat& format) {
  // Only while the tree has no rows: the sections' table takes the field.
  qMain.Close();
  // Whole figures are kept as integers, all other formats as floats; RebuildTree reads both back
  // as doubles.
  qMain.AddFieldDef(field, format.figure == TFigure::Whole ? TFieldType::ftInteger : TFieldType::ftFloat);
  qMain.Open();
  extraColumns_.push_back({field, caption, format});
  QStringList labels = {"Description", "Remarks"};
  for (const TTreeColumn& c : extraColumns_) labels << QString::fromStdString(c.caption);
  treeModel.setHorizontalHeaderLabels(labels);
  // Description and Remarks are columns 0 and 1, so the first extra column gives 1 + 1 = 2. The
  // labels set above have already created it.
  const int column = 1 + static_cast<int>(extraColumns_.size());
  _TreeList->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

// Works in three passes: make the cells of every row, hang each row under its parent, then color
// the rows that turned out to have children. One pass would not do, as a parent may stand after
// its children.
void T_FormCustomTreeDialog::RebuildTree() {
  if (qMain.State() != TDataSetState::dsBrowse) return;  // a row being added shows once posted
  // Removing rows deletes the old items but keeps the column headers, which clear() would drop
  // too.
  treeModel.removeRows(0, treeModel.rowCount());
  std::map<long long, QStandardItem*> byID;
  struct TRow { long long id, parent; QList<QStandardItem*> cells; };
  std::vector<TRow> rows;
  const size_t id = qMain.FieldByName("ID").Index(), parent = qMain.FieldByName("ParentID").Index();
  const size_t description = qMain.FieldByName("Description").Index(), remarks = qMain.FieldByName("Remarks").Index();
  for (int i = 0; i < qMain.RecordCount(); ++i) {
    const auto& v = qMain.RowValues(qMain.BookmarkAt(i));
    TRow r{ValueToInteger(v[id]), ValueToInteger(v[parent]),
           {new QStandardItem(QString::fromStdString(ValueToString(v[description]))),
            new QStandardItem(QString::fromStdString(ValueToString(v[remarks])))}};
    for (const TTreeColumn& c : extraColumns_) {
      const TValue& value = v[qMain.FieldByName(c.field).Index()];
      // A figure the section does not have stays blank.
      auto* cell = new QStandardItem(QString::fromStdString(
          std::holds_alternative<std::monostate>(value) ? std::string() : DisplayFigure(ValueToDouble(value), c.format)));
      cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      r.cells << cell;
    }
    // With a repeated ID the later row wins, and children naming that ID hang under it. Until the
    // next pass appends them, the new cells belong to no model.
    byID[r.id] = r.cells[0];
    rows.push_back(r);
  }
  for (const TRow& r : rows) {
    // A ParentID of -1 is never looked up. A row that names itself as parent finds its own cell
    // and goes to the top level, since an item cannot be its own child.
    auto found = r.parent == -1 ? byID.end() : byID.find(r.parent);
    // A row whose parent is missing stands at the top level rather than vanish.
    if (found == byID.end() || found->second == r.cells[0])
      treeModel.appendRow(r.cells);
    else
      found->second->appendRow(r.cells);
  }
  // Children are appended to the first cell alone, so that cell is asked, but the color goes on
  // every cell of the row.
  for (const TRow& r : rows)
    if (r.cells[0]->hasChildren())
      for (QStandardItem* cell : r.cells) cell->setForeground(CategoryColor());
  // New items start collapsed, so each rebuild opens all branches, including those the user had
  // closed.
  _TreeList->expandAll();
}

void T_FormCustomTreeDialog::ActGoExecute() {
  // This is the lock itself: PeriodLocked reads nothing but this action.
  ActGo->setEnabled(false);
  ActCancel->setEnabled(cancellable_);
  PeriodPicker()->setEnabled(false);
  // The tree is made visible before it takes the focus, which FormKeyDown needs for its own
  // handling of Enter and Esc.
  _GrpBoxMiddle->show();
  _TreeList->setFocus();
  // Cancel only hides the tree, so a row chosen earlier is kept. Otherwise the first row is made
  // current, giving the arrow keys and Enter a row to start from.
  if (!_TreeList->currentIndex().isValid() && treeModel.rowCount() > 0)
    _TreeList->setCurrentIndex(treeModel.index(0, 0));
}

void T_FormCustomTreeDialog::OnlyAfterGo(QAction* action) {
  action->setEnabled(false);
  // Only the pointer is kept, so the action must live as long as Cancel can run.
  afterGo_.push_back(action);
}

void T_FormCustomTreeDialog::ActCancelExecute() {
  // Go does not turn these back on; that is left to the derived screen. The rows in qMain stay as
  // they are.
  for (QAction* a : afterGo_) a->setEnabled(false);
  ActGo->setEnabled(true);
  ActCancel->setEnabled(false);
  _GrpBoxMiddle->hide();
  // Enabled before it is given the focus, because a disabled widget does not accept it.
  PeriodPicker()->setEnabled(true);
  PeriodPicker()->setFocus();
}

bool T_FormCustomTreeDialog::FormKeyDown(QKeyEvent* key) {
  // When OpenTreeRow returns false, Enter is not used up and goes on to the base form.
  if (IsEnterKey(key) && _TreeList->hasFocus() && OpenTreeRow()) return true;
  // On a screen without Cancel, or with the focus outside the tree, Esc falls through to the base
  // form. Cancel moves the focus to the picker, so a second Esc takes that path.
  if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && cancellable_ &&
      _TreeList->hasFocus()) {
    // Esc in the tree only unlocks the period; the next Esc closes.
    ActCancel->trigger();
    return true;
  }
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

}  // namespace tarn
