/*
 * Lets a user arrange which fields of a flexible report form its groups and which its columns, and
 * edit the settings of one field. The design window shows two lists over the same flx_Detail
 * table; its buttons and keys end in the same methods, which change the table through the list
 * functions and then re-read the panel. The chooser adds the ticked fields as it closes. The two
 * field dialogs share a base that loads one record, lays out its boxes and checks the display
 * format before closing.
 */
#include "flexreports/FR_DesignForms.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "flexreports/FieldFormatting.h"
#include "framework/FormRegistry.h"
#include "framework/GridColumns.h"
#include "framework/MainConnections.h"
#include "platform/Messages.h"

namespace tarn {

// Points to a form only while the runner at the end has one open, and is null otherwise, so a
// reader must test it first.
TFormFR_Setup_Design* FormFR_Setup_Design = nullptr;

namespace {

constexpr TColumnDef kGroupColumns[] = {
    {.field = "SeqGroup", .caption = "SN", .format = kWhole},
    {.field = "DisplayLabel", .caption = "Column Name", .width = TWidth::Description},
    {.field = "IsFilter", .caption = "Filter?", .width = TWidth::Code},
    {.field = "Width", .caption = "Width", .format = kWhole},
};
constexpr TColumnDef kColumnColumns[] = {
    {.field = "SeqColumn", .caption = "SN", .format = kWhole},
    {.field = "DisplayLabel", .caption = "Column Name", .width = TWidth::Description},
    {.field = "IsFilter", .caption = "Filter?", .width = TWidth::Code},
    {.field = "IsTotal", .caption = "Total?", .width = TWidth::Code},
    {.field = "Width", .caption = "Width", .format = kWhole},
};

// Label and stored value are the same word. The enabling rules further down compare the shown text
// with "Yes", so a changed label would break them.
const std::vector<std::pair<std::string, TValue>> kYesNo = {{"Yes", std::string("Yes")}, {"No", std::string("No")}};

// What both field dialogs show of the field without letting it change.
#define FR_FIELD_HEAD                                                                                            \
  {.name = "EditFldName", .caption = "Field Name", .field = "FldName", .width = TWidth::Choice, .readOnly = true}, \
      {.name = "lblFldType", .caption = "Field Type", .box = TBox::Text, .width = TWidth::Choice},                 \
      {.name = "EditDisplayLabel", .caption = "Display Label", .field = "DisplayLabel", .width = TWidth::Choice,   \
       .readOnly = true}

// The names are lookup keys as well as object names. LayOut and done in the shared base fetch
// EditCaption1, EditDisplayFormat, lblFldType and spnWidth, so both field tables must keep these
// four.
constexpr THeaderField kGroupBandFields[] = {
    FR_FIELD_HEAD,
    {.name = "EditCaption1", .caption = "Caption Lines", .field = "Caption1", .width = TWidth::Line, .maxLength = 50},
    {.name = "EditCaption2", .field = "Caption2", .width = TWidth::Line, .maxLength = 50},
    {.name = "spnWidth", .caption = "Width", .box = TBox::Own, .width = TWidth::Number},
    {.name = "EditDisplayFormat", .caption = "Display Format", .field = "DisplayFormat", .width = TWidth::Choice,
     .maxLength = 50},
    {.name = "cmbIsGroupTotal", .caption = "Total Require ?", .field = "IsGroupTotal", .box = TBox::Combo,
     .width = TWidth::Code},
    {.name = "cmbIsFilter", .caption = "Filter Require ?", .field = "IsFilter", .box = TBox::Combo,
     .width = TWidth::Code},
};

// The formula boxes are numbered because the constructor builds their names in a loop: operands 1
// to 4 and operators 1 to 3. A renamed or dropped box must be changed there and in kFormulaBoxes
// too.
constexpr THeaderField kDataBandFields[] = {
    FR_FIELD_HEAD,
    {.name = "EditCaption1", .caption = "Column Name", .field = "Caption1", .width = TWidth::Line, .maxLength = 50},
    {.name = "EditCaption2", .field = "Caption2", .width = TWidth::Line, .maxLength = 50},
    {.name = "EditSgCaption1", .caption = "Sub-Group", .field = "SgCaption1", .width = TWidth::Line, .maxLength = 50},
    {.name = "EditGCaption1", .caption = "Group", .field = "GCaption1", .width = TWidth::Line, .maxLength = 50},
    {.name = "spnWidth", .caption = "Width", .box = TBox::Own, .width = TWidth::Number},
    {.name = "EditDisplayFormat", .caption = "Display Format", .field = "DisplayFormat", .width = TWidth::Choice,
     .maxLength = 50},
    {.name = "cmbIsTotal", .caption = "Total Require ?", .field = "IsTotal", .box = TBox::Combo, .width = TWidth::Code,
     .at = TAt::NewRow},
    {.name = "cmbIsTotalRound", .caption = "Round in Total ?", .field = "IsTotalRound", .box = TBox::Combo,
     .width = TWidth::Code},
    {.name = "cmbIsFilter", .caption = "Filter Require ?", .field = "IsFilter", .box = TBox::Combo,
     .width = TWidth::Code},
    {.name = "cmbSuppressDuplicate", .caption = "Hide Duplicate ?", .field = "SuppressDuplicate", .box = TBox::Combo,
     .width = TWidth::Code},
    {.name = "cmbIsColumnFormula", .caption = "Formula Require on Column ?", .field = "IsColumnFormula",
     .box = TBox::Combo, .width = TWidth::Code},
    {.name = "cmbFormulaColumn1", .caption = "Calculations", .field = "FormulaColumn1", .box = TBox::Combo,
     .width = TWidth::Choice},
    {.name = "cmbFormulaOperator1", .field = "FormulaOperator1", .box = TBox::Combo, .width = TWidth::Code,
     .at = TAt::Beside},
    {.name = "cmbFormulaColumn2", .field = "FormulaColumn2", .box = TBox::Combo, .width = TWidth::Choice},
    {.name = "cmbFormulaOperator2", .field = "FormulaOperator2", .box = TBox::Combo, .width = TWidth::Code,
     .at = TAt::Beside},
    {.name = "cmbFormulaColumn3", .field = "FormulaColumn3", .box = TBox::Combo, .width = TWidth::Choice},
    {.name = "cmbFormulaOperator3", .field = "FormulaOperator3", .box = TBox::Combo, .width = TWidth::Code,
     .at = TAt::Beside},
    {.name = "cmbFormulaColumn4", .field = "FormulaColumn4", .box = TBox::Combo, .width = TWidth::Choice},
    {.name = "cmbIsTotalFormula", .caption = "Formula Apply on Total ?", .field = "IsTotalFormula", .box = TBox::Combo,
     .width = TWidth::Code},
    {.name = "cmbDisplayDataOn", .caption = "Display data on", .field = "DisplayDataOn", .box = TBox::Combo,
     .width = TWidth::Choice},
};

// The boxes that follow the formula switch. The switch itself, cmbIsColumnFormula, must stay out
// of this list, or choosing No would disable the only way back to Yes.
const char* const kFormulaBoxes[] = {"cmbFormulaColumn1",   "cmbFormulaOperator1", "cmbFormulaColumn2",
                                     "cmbFormulaOperator2", "cmbFormulaColumn3",   "cmbFormulaOperator3",
                                     "cmbFormulaColumn4",   "cmbIsTotalFormula",   "cmbDisplayDataOn"};

#undef FR_FIELD_HEAD

// Qt gives the same key code for the plus of the main keyboard and that of the number pad; the
// modifier tells them apart, and only the pad's key counts here.
bool IsKeypad(QKeyEvent* key, Qt::Key which) {
  return key->key() == which && (key->modifiers() & Qt::KeypadModifier);
}

}  // namespace

TDesignListModel::TDesignListModel(TDataSet& data, std::vector<std::string> flags, QObject* parent)
    : TDataSetModel(data, parent), flags_(std::move(flags)) {}

// Fields named in flags_ are drawn as tick boxes instead of words. The cast is needed because
// FieldOfColumn is not const, while Qt asks for data through a const method.
QVariant TDesignListModel::data(const QModelIndex& index, int role) const {
  const std::string& field = const_cast<TDesignListModel*>(this)->FieldOfColumn(index.column()).FieldName();
  for (const std::string& flag : flags_)
    if (flag == field) {
      if (role == Qt::CheckStateRole) {
        // The base class is asked for the text, since this method would answer the display role of
        // a flag column with nothing. Only "Yes" ticks the box; "No" and an empty value leave it
        // clear.
        const QString shown = TDataSetModel::data(index, Qt::DisplayRole).toString();
        return shown == "Yes" ? Qt::Checked : Qt::Unchecked;
      }
      // The word is blanked so that the box stands alone in its cell.
      if (role == Qt::DisplayRole) return QVariant();
    }
  return TDataSetModel::data(index, role);
}

TFormFR_Setup_Design::TFormFR_Setup_Design(QWidget* owner, long long mainID)
    : T_FormCustomPlainDialogNew(owner), MainID(mainID) {
  setObjectName("FormFR_Setup_Design");
  setWindowTitle("Flexible Report Design");
  TMainConnections& c = MainConnections();
  // Runs before the panels are built, so that their first reading already includes whatever the
  // call adds. An error is shown and the window still opens with the fields on hand.
  if (c.Conn_Flex.Connected()) {
    try {
      TopUpFromCatalogue(c.Conn, c.Conn_Flex, MainID);
    } catch (const std::exception& e) {
      MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    }
  }
  // The layout must be on the group box before BuildPanel runs, because that method adds its panel
  // through parent->layout().
  auto* body = new QVBoxLayout(cxGroupBox1);
  body->setContentsMargins(4, 4, 4, 4);
  BuildPanel(Groups, "Group List...", cxGroupBox1);
  BuildPanel(Columns, "Column List...", cxGroupBox1);
  auto* hint = new QLabel("Ins=Add, Del=Delete, F2=Edit, +=Order Up, -=Order Down", cxGroupBox1);
  hint->setStyleSheet("color: #b00000; font-weight: bold;");
  body->addWidget(hint);
  resize(560, 620);
  Groups.grid->setFocus();
}

// Builds one of the two lists: query, model, grid, buttons and connections, in that order. Both
// kinds share the code and differ in the sequence field, the grid columns and the name prefix,
// which gives ActGrp_Up for one and ActCol_Up for the other.
void TFormFR_Setup_Design::BuildPanel(TListPanel& panel, const QString& title, QWidget* parent) {
  const bool group = panel.kind == TDesignList::Group;
  const std::string seq = group ? "SeqGroup" : "SeqColumn";
  panel.query.SetConnection(&MainConnections().Conn);
  // A sequence of 0 means the field is not in this list. The two sequences are independent: a
  // record with SeqGroup 2 and SeqColumn 0 appears among the groups only. Equal numbers fall back
  // to mainID, which keeps the order stable between readings.
  panel.query.SetSQL("SELECT mainID, " + seq + ", DisplayLabel, IsFilter, IsTotal, Width FROM flx_Detail WHERE "
                     "ParentID = :ParentID AND " + seq + " <> 0 ORDER BY " + seq + ", mainID");
  panel.query.SetParam("ParentID", MainID);
  panel.query.Open();
  panel.model = std::make_unique<TDesignListModel>(panel.query, std::vector<std::string>{"IsFilter", "IsTotal"});
  auto* box = new QGroupBox(title, parent);
  auto* layout = new QVBoxLayout(box);
  panel.grid = new QTableView(box);
  panel.grid->setObjectName(group ? "cxGridGroup" : "cxGridColumn");
  panel.grid->setModel(panel.model.get());
  panel.grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  panel.grid->setSelectionMode(QAbstractItemView::SingleSelection);
  panel.grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  panel.grid->verticalHeader()->hide();
  SetUpGrid(panel.grid, group ? std::span<const TColumnDef>(kGroupColumns) : std::span<const TColumnDef>(kColumnColumns));
  layout->addWidget(panel.grid, 1);
  auto* buttons = new QWidget(box);
  auto* row = new QHBoxLayout(buttons);
  row->setContentsMargins(0, 0, 0, 0);
  const std::string prefix = group ? "Grp_" : "Col_";
  auto action = [&](const QString& text, const std::string& name) {
    QPushButton* button = nullptr;
    QAction* a = AddPanelAction(buttons, text, ("btn" + prefix + name).c_str(), button);
    a->setObjectName(QString::fromStdString("Act" + prefix + name));
    row->addWidget(button);
    return a;
  };
  panel.up = action("+", "Up");
  panel.down = action("-", "Dn");
  panel.add = action("Add", "Add");
  panel.del = action("Del", "Del");
  panel.edit = action("Edit", "Edit");
  panel.up->setToolTip("Order Up");
  panel.down->setToolTip("Order Down");
  row->addStretch(1);
  layout->addWidget(buttons);
  parent->layout()->addWidget(box);
  // The handlers keep the kind by value and look the panel up again when they run.
  const TDesignList kind = panel.kind;
  connect(panel.up, &QAction::triggered, this, [this, kind] { MoveListField(kind, -1); });
  connect(panel.down, &QAction::triggered, this, [this, kind] { MoveListField(kind, 1); });
  connect(panel.add, &QAction::triggered, this, [this, kind] { AddListFields(kind); });
  connect(panel.del, &QAction::triggered, this, [this, kind] { RemoveListField(kind); });
  connect(panel.edit, &QAction::triggered, this, [this, kind] { EditListField(kind); });
  // Setting a model gives the view a new selection model, so this connection has to come after
  // setModel or it would listen to the wrong object.
  connect(panel.grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this, kind] { EnableListActions(kind); });
  ReRead(panel, 0);
}

// Reads the list again and selects the given row as nearly as possible. If the last of three rows,
// row 2, is removed, two remain and the selection becomes row 1; a row of -1 becomes 0.
void TFormFR_Setup_Design::ReRead(TListPanel& panel, int row) {
  panel.query.Requery();
  const int rows = panel.query.RecordCount();
  // An empty list has no row to select, and clamp must not be given an upper limit below its lower
  // one.
  if (rows > 0) {
    row = std::clamp(row, 0, rows - 1);
    panel.grid->setCurrentIndex(panel.model->index(row, static_cast<int>(panel.query["DisplayLabel"].Index())));
  }
  // Called directly because the current row's number may be unchanged while the number of rows is
  // not; the grid's signal alone would then leave the buttons out of date.
  EnableListActions(panel.kind);
}

// Returns the mainID of the selected field, or 0 when nothing is selected. The grid's row and the
// query's record are separate positions, so the query is first moved to the grid's row; without
// that the value could come from another field.
long long TFormFR_Setup_Design::CurrentField(TDesignList kind) {
  TListPanel& p = Panel(kind);
  const int row = p.grid->currentIndex().row();
  if (row < 0 || row >= p.query.RecordCount()) return 0;
  p.query.GotoBookmark(p.query.BookmarkAt(row));
  return p.query["mainID"].AsInteger();
}

// Up needs a row above and Down a row below. In a list of three, row 0 allows only Down, row 2
// only Up and row 1 both. With no selection, row -1, neither is enabled.
void TFormFR_Setup_Design::EnableListActions(TDesignList kind) {
  TListPanel& p = Panel(kind);
  const int rows = p.query.RecordCount();
  const int row = p.grid->currentIndex().row();
  p.add->setEnabled(true);
  p.del->setEnabled(rows > 0);
  p.edit->setEnabled(rows > 0);
  p.up->setEnabled(rows > 0 && row > 0);
  p.down->setEnabled(rows > 0 && row >= 0 && row < rows - 1);
}

// The chooser writes its additions while it closes, so they are in the table when ShowModal
// returns and the re-read shows them.
void TFormFR_Setup_Design::AddListFields(TDesignList kind) {
  TFormFR_ColumnList chooser(*this, kind == TDesignList::Group ? "G" : "C");
  chooser.ShowModal();
  ReRead(Panel(kind), Panel(kind).grid->currentIndex().row());
}

void TFormFR_Setup_Design::RemoveListField(TDesignList kind) {
  const long long field = CurrentField(kind);
  if (field <= 0) return;
  try {
    RemoveFromList(MainConnections().Conn, kind, field);
  } catch (const std::exception& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
  }
  // The row number is kept, so the field that followed the removed one is selected next. The list
  // is read again after an error too, to show what the table really holds.
  ReRead(Panel(kind), Panel(kind).grid->currentIndex().row());
}

// A step of -1 moves the field towards the top and 1 towards the bottom. MoveInList answers with
// the row to select, so the selection travels with the field; as the variable starts at the
// present row, an error leaves the selection in place.
void TFormFR_Setup_Design::MoveListField(TDesignList kind, int by) {
  const int row = Panel(kind).grid->currentIndex().row();
  int to = row;
  try {
    to = MoveInList(MainConnections().Conn, MainID, kind, row, by);
  } catch (const std::exception& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
  }
  ReRead(Panel(kind), to);
}

void TFormFR_Setup_Design::EditListField(TDesignList kind) {
  const long long field = CurrentField(kind);
  if (field <= 0) return;
  if (kind == TDesignList::Group) {
    TFormFR_Setup_GroupBand band(this, field);
    band.ShowModal();
  } else {
    TFormFR_Setup_DataBand band(this, field);
    band.ShowModal();
  }
  // Unlike the other actions, an edit ends with the first row selected.
  ReRead(Panel(kind), 0);
}

// The list keys act only while one of the grids has the focus. Plus on the number pad means up,
// that is, a smaller sequence number, and minus means down. A key that matches nothing leaves the
// loop and goes to the base class.
bool TFormFR_Setup_Design::FormKeyDown(QKeyEvent* key) {
  for (TListPanel* p : {&Groups, &Columns}) {
    if (focusWidget() != p->grid) continue;
    if (key->key() == Qt::Key_Insert) AddListFields(p->kind);
    else if (key->key() == Qt::Key_Delete) RemoveListField(p->kind);
    else if (IsKeypad(key, Qt::Key_Plus)) MoveListField(p->kind, -1);
    else if (IsKeypad(key, Qt::Key_Minus)) MoveListField(p->kind, 1);
    else if (key->key() == Qt::Key_F2) p->edit->trigger();  // nothing while it is disabled
    else continue;
    return true;
  }
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

// The kind "G" opens the chooser for groups, any other text for columns. The design form is held
// by reference and is also the owner, so it must outlive this dialog.
TFormFR_ColumnList::TFormFR_ColumnList(TFormFR_Setup_Design& design, const std::string& kind)
    : T_FormCustomPlainDialogNew(&design), design_(design), kind_(kind == "G" ? TDesignList::Group : TDesignList::Column) {
  setObjectName("FormFR_ColumnList");
  setWindowTitle("Column List");
  auto* layout = new QVBoxLayout(cxGroupBox1);
  lstFields = new QListWidget(cxGroupBox1);
  lstFields->setObjectName("lstFields");
  lstFields->setAccessibleName("Fields");
  for (const std::string& label : ChooserLabels(MainConnections().Conn, design_.MainID, kind_)) {
    auto* item = new QListWidgetItem(QString::fromStdString(label), lstFields);
    // Qt draws a tick box only for an item that has a check state, so the state is set explicitly
    // even though it starts unticked.
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  if (lstFields->count() > 0) lstFields->setCurrentRow(0);
  layout->addWidget(lstFields);
  resize(320, 480);
  lstFields->setFocus();
}

void TFormFR_ColumnList::done(int result) {
  // Closing always adds what is ticked, in the list's order; the window goes first.
  std::vector<std::string> ticked;
  // Fields are handed on by their label, not by an id, so the text in the list must stay exactly
  // as ChooserLabels gave it.
  for (int i = 0; i < lstFields->count(); ++i)
    if (lstFields->item(i)->checkState() == Qt::Checked) ticked.push_back(lstFields->item(i)->text().toStdString());
  T_FormCustomPlainDialogNew::done(result);
  // This runs inside Qt's event handling, which exceptions must not pass through, so an error ends
  // here as a message.
  try {
    AddToList(MainConnections().Conn, design_.MainID, kind_, ticked);
  } catch (const std::exception& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
  }
}

// Loads the single record that the boxes edit. An unknown id leaves the query empty, which the
// later methods test before they read a field.
TFormFR_FieldDialog::TFormFR_FieldDialog(QWidget* owner, long long fieldID)
    : TFormFR_RowDialog(owner), qField(&MainConnections().Conn, "SELECT * FROM flx_Detail WHERE mainID = :mainID") {
  qField.SetUpdateTable("flx_Detail");
  qField.SetParam("mainID", fieldID);
  qField.Open();
}

// Every way of closing that comes through here is held to the format check, whatever the result
// code. Returning without the base call is what keeps the dialog open.
void TFormFR_FieldDialog::done(int result) {
  // A display format the formatter cannot read is told and kept from closing: stored, it would stop
  // every run of the report with no figure printed.
  if (qField.Active() && !qField.IsEmpty()) {
    const std::string refusal = PatternRefusal(qField["FldType"].AsString(), qField["DisplayFormat"].AsString());
    if (!refusal.empty()) {
      MessageDlg(refusal, TMsgDlgType::mtInformation, mbOK);
      Boxes.Box<QWidget>("EditDisplayFormat")->setFocus();
      return;
    }
  }
  TFormFR_RowDialog::done(result);
}

// Shared set-up for both field dialogs, called from their constructors. The width box is made here
// and passed in under the name the tables mark as TBox::Own; the two names must agree.
void TFormFR_FieldDialog::LayOut(const char* name, const char* title, std::span<const THeaderField> fields, int columns) {
  setObjectName(name);
  setWindowTitle(title);
  auto* width = new TDBSpinEdit(qField, "Width", 0, 999);
  width->setObjectName("spnWidth");
  Boxes = LayOutFields(cxGroupBox1, qField, fields, columns, TFill::Down, {{"spnWidth", width}});
  // The field's type in words, not its stored name.
  Boxes.Box<QLabel>("lblFldType")
      ->setText(qField.IsEmpty() ? QString() : QString::fromStdString(FieldTypeName(qField["FldType"].AsString())));
  // Every list takes Yes or No unless the dialog gives it other choices.
  for (const THeaderField& f : fields)
    if (f.box == TBox::Combo) {
      // This comes before the derived constructor goes on, so choices set there replace Yes and No
      // for operands, operators and the display rule.
      Boxes.Box<TBoundComboBox>(f.name)->SetChoices(kYesNo);
      _CmbBox_OnEnter(Boxes.Box<QComboBox>(f.name));
    }
  // The first box that can be edited; those above it are read-only.
  Boxes.Box<QWidget>("EditCaption1")->setFocus();
}

TFormFR_Setup_GroupBand::TFormFR_Setup_GroupBand(QWidget* owner, long long fieldID) : TFormFR_FieldDialog(owner, fieldID) {
  LayOut("FormFR_Setup_GroupBand", "Group Field", kGroupBandFields, 1);
}

TFormFR_Setup_DataBand::TFormFR_Setup_DataBand(QWidget* owner, long long fieldID) : TFormFR_FieldDialog(owner, fieldID) {
  LayOut("FormFR_Setup_DataBand", "Column Field", kDataBandFields, 2);
  // The operands: every field of the report, by its label.
  std::vector<std::pair<std::string, TValue>> labels;
  // The label serves as both caption and stored value, so a formula names its operands by label.
  // The field being edited is in the list as well. Without a record, an empty value is bound for
  // the parent.
  MainConnections().Conn.ForEachRow("SELECT DisplayLabel FROM flx_Detail WHERE ParentID = :p ORDER BY mainID",
                                    {{":p", qField.IsEmpty() ? TValue{} : qField["ParentID"].Value()}},
                                    [&](const auto&, const std::vector<TValue>& v) {
                                      labels.emplace_back(ValueToString(v[0]), ValueToString(v[0]));
                                    });
  std::vector<std::pair<std::string, TValue>> operators;
  for (const char* op : {"+", "-", "/", "*", "%"}) operators.emplace_back(op, std::string(op));
  // Four operands have three operators between them, so the last round sets no operator. These
  // boxes have no caption, hence the accessible names "Operator 1" to "Operator 3".
  for (int n = 1; n <= 4; ++n) {
    Boxes.Box<TBoundComboBox>("cmbFormulaColumn" + std::to_string(n))->SetChoices(labels);
    if (n < 4) {
      auto* op = Boxes.Box<TBoundComboBox>("cmbFormulaOperator" + std::to_string(n));
      op->SetChoices(operators);
      op->setAccessibleName(QString("Operator %1").arg(n));
    }
  }
  Boxes.Box<TBoundComboBox>("cmbDisplayDataOn")
      ->SetChoices({{"None", std::string("None")}, {"Each Row", std::string("Each Row")}, {"Last Row", std::string("Last Row")}});
  connect(Boxes.Box<QComboBox>("cmbIsTotal"), &QComboBox::currentIndexChanged, this, [this] { UpdateRoundControl(); });
  connect(Boxes.Box<QComboBox>("cmbIsColumnFormula"), &QComboBox::currentIndexChanged, this,
          [this] { UpdateFormulaControls(); });
  // The signals report later changes only, so both rules are applied once by hand to match the
  // values loaded from the record.
  UpdateRoundControl();
  UpdateFormulaControls();
}

// A disabled control keeps its stored value.
void TFormFR_Setup_DataBand::UpdateRoundControl() {
  // Rounding of a total matters only where there is one, so the box follows the total switch; an
  // empty choice counts as No.
  Boxes.Box<QWidget>("cmbIsTotalRound")->setEnabled(Boxes.Box<QComboBox>("cmbIsTotal")->currentText() == "Yes");
}

void TFormFR_Setup_DataBand::UpdateFormulaControls() {
  const bool on = Boxes.Box<QComboBox>("cmbIsColumnFormula")->currentText() == "Yes";
  for (const char* name : kFormulaBoxes) Boxes.Box<QWidget>(name)->setEnabled(on);
}

// Opens the design window as a modal form on the stack, with RecordID as the report whose fields
// are arranged.
void RegisterFlexDesignRunner() {
  RegisterFormRunner("TFormFR_Setup_Design", [](QWidget* owner, const TLaunchArgs& args) {
    TFormFR_Setup_Design form(owner, args.RecordID);
    FormFR_Setup_Design = &form;
    // Declared after the form, so it is destroyed first: the global pointer is cleared while the
    // form still exists, even when ShowModal leaves by an exception.
    struct TClear {
      ~TClear() { FormFR_Setup_Design = nullptr; }
    } clear;
    form.ShowModal();
  });
}

}  // namespace tarn
