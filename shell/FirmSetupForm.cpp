/*
 * Builds the settings window from the page data and keeps its boxes in step with the rows held in
 * setup_. An edit goes from the box's signal to Changed, on to SetValue, and then ShowValues
 * repaints every box, so a refused value goes back and dependent boxes switch on or off. The
 * showing_ flag keeps a repaint of a list from being taken for an edit. Closing goes through
 * SaveAndClose, and a save that fails with a database error leaves the window open.
 */
#include "shell/FirmSetupForm.h"

#include <algorithm>

#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QScreen>
#include <QVBoxLayout>

#include "framework/ScreenLayout.h"
#include "framework/WaitMessageForm.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "shell/ExecuteUnit.h"

namespace tarn {

namespace {

using K = TSettingKind;

// FirmYear is reached through the default branch, so a new table needs a case of its own or its
// boxes will be named mst_FirmYear.
const char* TableName(TSettingTable t) {
  switch (t) {
    case TSettingTable::Firm: return "mst_Firm";
    case TSettingTable::Firm1: return "mst_Firm1";
    case TSettingTable::Firm2: return "mst_Firm2";
    case TSettingTable::Firm3: return "mst_Firm3";
    case TSettingTable::Firm4: return "mst_Firm4";
    case TSettingTable::Firm5: return "mst_Firm5";
    default: return "mst_FirmYear";
  }
}

// Joins table and column into the box's object name: Firm4 with IsTCS gives "mst_Firm4.IsTCS".
QString BoxName(TSettingTable t, const std::string& column) {
  return QString("%1.%2").arg(TableName(t), QString::fromStdString(column));
}

bool IsCombo(K kind) { return kind == K::YesNo || kind == K::Choice || kind == K::RoundType || kind == K::Master; }

constexpr int kPictureWidth = 150, kPictureHeight = 90;
// A page whose rows each hold one box shows them in two columns from this many rows on.
constexpr int kRowsForTwoColumns = 14;

}  // namespace

// The order counts: Open comes first because building the boxes asks setup_ for field sizes and
// masters. Values and pictures come last because ShowValues walks boxes_ and ShowPicture needs the
// labels, both filled in by BuildBox.
TFormFirmSetup::TFormFirmSetup(QWidget* owner) : T_FormCustomPlainDialogNew(owner) {
  setObjectName("FormFirmSetup");
  setWindowTitle("General Settings...");
  resize(1000, 640);
  TFormWaitMessage wait(owner);
  wait.ShowNow();
  setup_.Open();

  auto* layout = new QHBoxLayout(cxGroupBox1);
  layout->setContentsMargins(2, 2, 2, 2);
  cxPageList = new QListWidget(cxGroupBox1);
  cxPageList->setObjectName("cxPageList");
  cxPageControl1 = new QStackedWidget(cxGroupBox1);
  cxPageControl1->setObjectName("cxPageControl1");
  layout->addWidget(cxPageList);
  layout->addWidget(cxPageControl1, 1);
  // The index given to BuildPage must equal the page's place in the stack, because the master
  // selectors remember it to find their page's hint.
  int index = 0;
  for (const TSettingPage& page : FirmSettingPages()) {
    cxPageList->addItem(QString::fromStdString(page.caption));
    cxPageControl1->addWidget(BuildPage(page, index));
    ++index;
  }
  // Measured only now, since the width hint depends on the captions already added.
  cxPageList->setFixedWidth(cxPageList->sizeHintForColumn(0) + 2 * cxPageList->frameWidth() + 8);
  // As wide as the widest page needs, so that the captions of its right-hand
  // column show whole, within the screen's free width.
  int widest = 0;
  for (int p = 0; p < cxPageControl1->count(); ++p)
    if (auto* page = qobject_cast<QScrollArea*>(cxPageControl1->widget(p)); page && page->widget())
      widest = std::max(widest, page->widget()->sizeHint().width() + page->verticalScrollBar()->sizeHint().width());
  const int room = screen() ? screen()->availableGeometry().width() - 16 : 1350;
  // The upper bound is never below the present width, as std::clamp requires. With a list of 180,
  // a widest page of 1100 and a room of 1264, the wish is 180 + 1100 + 24 = 1304 and the form
  // becomes 1264 wide.
  resize(std::clamp(cxPageList->width() + widest + 24, width(), std::max(width(), room)), height());
  // List and stack drive each other, so a page change made on either one shows on both. It does
  // not loop, because each signals only when its current index really changes.
  connect(cxPageList, &QListWidget::currentRowChanged, cxPageControl1, &QStackedWidget::setCurrentIndex);
  connect(cxPageControl1, &QStackedWidget::currentChanged, cxPageList, [this](int page) { cxPageList->setCurrentRow(page); });
  cxPageList->setCurrentRow(0);
  ShowValues();
  ShowPicture(TFirmPicture::Logo);
  ShowPicture(TFirmPicture::Sign);
  wait.close();
}

// Adds exactly one hint to masterHints_ for each page, even a page without a master selector, so
// that the page index also finds the hint.
QWidget* TFormFirmSetup::BuildPage(const TSettingPage& page, int pageIndex) {
  auto* scroll = new QScrollArea(cxPageControl1);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* body = new QWidget(scroll);
  auto* column = new QVBoxLayout(body);
  for (const TSettingGroup& group : page.groups) {
    QWidget* frame = group.heading.empty() ? new QFrame(body)
                                           : static_cast<QWidget*>(new QGroupBox(QString::fromStdString(group.heading), body));
    auto* grid = new QGridLayout(frame);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(3);
    int line = 0;
    if (!group.columnHeadings.empty()) {
      // Heading 0 stands above the captions, so the heading of cell k is number k + 1. The rows
      // then start one grid line lower.
      for (size_t c = 0; c < group.columnHeadings.size(); ++c) {
        auto* heading = new QLabel(QString::fromStdString(group.columnHeadings[c]), frame);
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        grid->addWidget(heading, 0, static_cast<int>(c));
      }
      line = 1;
    }
    // Rows the open year does not offer are left out of the page.
    std::vector<const TSettingRow*> rows;
    bool single = true;
    for (const TSettingRow& row : group.rows)
      if (setup_.Shows(row)) {
        rows.push_back(&row);
        single = single && row.cells.size() <= 1;
      }
    const int count = static_cast<int>(rows.size());
    // The left column takes the odd row: 15 rows give (15 + 1) / 2 = 8, so rows 0 to 7 go left and
    // 8 to 14 right. With no rows this is 0, but the loop that divides by it does not run.
    const int perColumn = single && count >= kRowsForTwoColumns ? (count + 1) / 2 : count;
    // A row's caption names its first box; the boxes after it in a table of
    // rows are named by the row and their column.
    std::string named;
    int nth = 0;
    for (int r = 0; r < count; ++r) {
      const TSettingRow& row = *rows[static_cast<size_t>(r)];
      // Each half takes three grid columns. With 8 rows per column and no headings, row 9 lands on
      // grid row 1, grid column 3.
      const int gridRow = line + r % perColumn;
      const int gridColumn = (r / perColumn) * 3;
      auto* caption = new QLabel(QString::fromStdString(row.caption), frame);
      // A row without boxes is a note, spread over the three columns of its half.
      if (row.cells.empty()) {
        caption->setStyleSheet("color: maroon;");
        grid->addWidget(caption, gridRow, gridColumn, 1, 3);
      } else {
        grid->addWidget(caption, gridRow, gridColumn);
      }
      // A row with a blank caption continues the one above. The second such row after "Add" has
      // nth 3, so its later boxes are named "Add 3 : " and their heading.
      if (!row.caption.empty()) {
        named = row.caption;
        nth = 1;
      } else {
        ++nth;
      }
      int c = gridColumn + 1;
      for (size_t k = 0; k < row.cells.size(); ++k) {
        QWidget* box = BuildBox(row.cells[k], frame, pageIndex);
        grid->addWidget(box, gridRow, c++, Qt::AlignLeft);
        if (k == 0) {
          caption->setBuddy(box);
          continue;
        }
        const std::string heading = k + 1 < group.columnHeadings.size() ? group.columnHeadings[k + 1] : "Title";
        box->setAccessibleName(QString::fromStdString(named + (nth > 1 ? " " + std::to_string(nth) : "") + " : " + heading));
      }
    }
    // columnCount() is one past the last used column, so the empty column there takes the spare
    // width and the boxes stay at the left.
    grid->setColumnStretch(grid->columnCount(), 1);
    column->addWidget(frame);
  }
  auto* hint = new QLabel("Press Insert for Add/Edit/Delete", body);
  hint->setStyleSheet("color: red;");
  hint->hide();
  masterHints_.push_back(hint);
  column->addWidget(hint);
  column->addStretch(1);
  scroll->setWidget(body);
  return scroll;
}

// Makes the box for one setting, connects its edits to Changed and records it in boxes_. The
// stored value is not set here; ShowValues does that once all boxes exist.
QWidget* TFormFirmSetup::BuildBox(const TSettingCell& cell, QWidget* parent, int pageIndex) {
  QWidget* widget = nullptr;
  if (IsCombo(cell.kind)) {
    auto* combo = new QComboBox(parent);
    if (cell.kind == K::YesNo) {
      combo->addItem("Yes", "Yes");
      combo->addItem("No", "No");
    } else if (cell.kind == K::Choice) {
      for (const std::string& word : cell.choices) combo->addItem(QString::fromStdString(word), QString::fromStdString(word));
    } else if (cell.kind == K::RoundType) {
      // The item data is the number to store, counted from 1 in the order of the names. Its int
      // type tells the handler and ShowValues to treat the value as a number, not as text.
      int id = 1;
      for (const std::string& name : RoundTypeNames()) combo->addItem(QString::fromStdString(name), id++);
    } else {
      FillMasters(combo);
      // The property both marks the box as a master selector, for the Insert key, and tells
      // eventFilter which page's hint to show.
      combo->setProperty("masterSelector", pageIndex);
      combo->installEventFilter(this);
      combo->setMinimumWidth(combo->fontMetrics().horizontalAdvance("M") * 16);
    }
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    _CmbBox_OnEnter(combo);
    // Connected after the items are added, because the first item added to an empty list already
    // signals a change. Index -1 means that nothing is chosen, and it is not stored.
    connect(combo, &QComboBox::currentIndexChanged, this, [this, cell, combo](int i) {
      if (showing_ || i < 0) return;
      const QVariant v = combo->itemData(i);
      Changed(cell, v.typeId() == QMetaType::Int ? TValue{static_cast<long long>(v.toInt())} : TValue{v.toString().toStdString()});
    });
    widget = combo;
  } else if (cell.kind == K::Picture) {
    const TFirmPicture which = cell.column == "LogoFile" ? TFirmPicture::Logo : TFirmPicture::Sign;
    auto* picture = new QLabel(parent);
    picture->setFixedSize(kPictureWidth, kPictureHeight);
    picture->setFrameShape(QFrame::StyledPanel);
    picture->setAlignment(Qt::AlignCenter);
    picture->installEventFilter(this);
    auto* browse = new QPushButton("...Browse File...", parent);
    // In a dialog, Enter could otherwise press this button.
    browse->setAutoDefault(false);
    browse->setObjectName(which == TFirmPicture::Logo ? "btnLogo" : "btnSign");
    connect(browse, &QPushButton::clicked, this, [this, which] { PickPicture(which); });
    (which == TFirmPicture::Logo ? imgLogo : imgSign) = picture;
    (which == TFirmPicture::Logo ? btnLogo : btnSign) = browse;
    auto* holder = new QWidget(parent);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(picture);
    row->addWidget(browse, 0, Qt::AlignBottom);
    widget = holder;
  } else {
    auto* edit = new QLineEdit(parent);
    // A Fixed cell has no column to look up, so its size is given here.
    const int size = cell.kind == K::Fixed ? 15 : setup_.DataSetOf(cell.table).FieldByName(cell.column).Size();
    if (cell.kind == K::Sequence) {
      edit->setValidator(new QIntValidator(0, 99, edit));
      edit->setAlignment(Qt::AlignRight);
      SetBoxChars(edit, TBoxChars::Code);
    } else {
      if (size > 0) edit->setMaxLength(size);
      SetBoxChars(edit, BoxCharsFor(size > 0 ? size : TBoxChars::Name));
    }
    edit->setReadOnly(cell.kind == K::Fixed);
    // textEdited is sent for the user's typing but not for setText, so showing_ need not be
    // tested. An emptied number box passes on an empty value, not 0.
    connect(edit, &QLineEdit::textEdited, this, [this, cell](const QString& text) {
      if (cell.kind == K::Sequence)
        Changed(cell, text.isEmpty() ? TValue{} : TValue{static_cast<long long>(text.toInt())});
      else
        Changed(cell, TValue{text.toStdString()});
    });
    widget = edit;
  }
  widget->setObjectName(BoxName(cell.table, cell.column.empty() ? std::string("Fixed") : cell.column));
  boxes_.push_back({cell, widget});
  return widget;
}

// Clearing and refilling signal index changes that would be stored as choices, so showing_ is
// raised and then put back to what it was. The first master is left selected afterwards, so
// ShowValues must follow.
void TFormFirmSetup::FillMasters(QWidget* box) {
  auto* combo = static_cast<QComboBox*>(box);
  const bool was = showing_;
  showing_ = true;
  combo->clear();
  // The id is narrowed to int because the item data is recognised as a number only by that type.
  for (const auto& [id, description] : setup_.Masters())
    combo->addItem(QString::fromStdString(description), static_cast<int>(id));
  showing_ = was;
}

// Returns null for a setting whose row the open year does not offer, since no box was built for
// it.
QWidget* TFormFirmSetup::Box(TSettingTable table, const std::string& column) const {
  for (const TBox& b : boxes_)
    if (b.cell.table == table && b.cell.column == column) return b.widget;
  return nullptr;
}

QLabel* TFormFirmSetup::MasterHint(int page) const {
  return page >= 0 && page < static_cast<int>(masterHints_.size()) ? masterHints_[static_cast<size_t>(page)] : nullptr;
}

// Repaints all boxes, not just the edited one, because one change can alter whether others are
// editable.
void TFormFirmSetup::ShowValues() {
  showing_ = true;
  for (const TBox& b : boxes_) {
    const TValue value = setup_.Value(b.cell);
    const bool editable = setup_.Editable(b.cell);
    if (auto* combo = qobject_cast<QComboBox*>(b.widget)) {
      int index = -1;
      for (int i = 0; i < combo->count() && index < 0; ++i) {
        const QVariant d = combo->itemData(i);
        // An empty value is kept from matching a numbered item; with no match the index stays -1
        // and the box is blank.
        if (d.typeId() == QMetaType::Int ? ValueToInteger(value) == d.toInt() && !std::holds_alternative<std::monostate>(value)
                                         : ValueToString(value) == d.toString().toStdString())
          index = i;
      }
      if (combo->currentIndex() != index) combo->setCurrentIndex(index);
      combo->setEnabled(editable);
    } else if (auto* edit = qobject_cast<QLineEdit*>(b.widget)) {
      const QString text = QString::fromStdString(ValueToString(value));
      // Runs after each keystroke, and setText would move the cursor to the end, so equal text is
      // left alone.
      if (edit->text() != text) edit->setText(text);
      edit->setEnabled(editable);
    } else if (b.cell.kind == K::Picture) {
      const TFirmPicture which = b.cell.column == "LogoFile" ? TFirmPicture::Logo : TFirmPicture::Sign;
      BrowseButton(which)->setEnabled(editable);
    }
  }
  showing_ = false;
}

// A missing or unreadable file leaves the frame blank. Others are scaled to fit 146 by 86 in
// proportion: a 60 by 30 picture becomes 146 by 73.
void TFormFirmSetup::ShowPicture(TFirmPicture which) {
  QLabel* picture = Picture(which);
  if (!picture) return;
  const auto path = setup_.PicturePath(which);
  QPixmap pixmap;
  if (!path.empty()) pixmap.load(QString::fromStdString(path.string()));
  if (pixmap.isNull())
    picture->clear();
  else
    picture->setPixmap(pixmap.scaled(picture->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TFormFirmSetup::PickPicture(TFirmPicture which, const QString& path) {
  // A double click on the picture also arrives here, so the button's state decides for both ways
  // in.
  if (!BrowseButton(which)->isEnabled()) return;
  QString file = path;
  if (file.isEmpty()) {
    QFileDialog dialog(this, "Open", QString(), "Logo Image File (*.bmp)");
    dialog.setObjectName("LogoDialog");
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    file = dialog.selectedFiles().front();
  }
  const std::string error = setup_.PickPicture(which, file.toStdString());
  if (!error.empty()) {
    MessageDlg(error, TMsgDlgType::mtError, mbOK);
    return;
  }
  ShowPicture(which);
  ShowValues();
}

// On a refusal setup_ still holds the earlier value, so the repaint puts the box back.
void TFormFirmSetup::Changed(const TSettingCell& cell, const TValue& value) {
  const std::string refusal = setup_.SetValue(cell, value);
  if (!refusal.empty()) ShowMessage(refusal);
  ShowValues();
}

bool TFormFirmSetup::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    if (watched == imgLogo) PickPicture(TFirmPicture::Logo);
    if (watched == imgSign) PickPicture(TFirmPicture::Sign);
  }
  if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
    const QVariant page = watched->property("masterSelector");
    if (page.isValid())
      if (QLabel* hint = MasterHint(page.toInt())) hint->setVisible(event->type() == QEvent::FocusIn);
  }
  return T_FormCustomPlainDialogNew::eventFilter(watched, event);
}

bool TFormFirmSetup::FormKeyDown(QKeyEvent* key) {
  // Plain Insert is consumed wherever the focus is; with a modifier, such as Shift+Insert, it goes
  // on to the base form.
  if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier) {
    QWidget* focus = focusWidget();
    // Only a master selector opens the customized masters; Insert elsewhere does nothing.
    if (focus && focus->property("masterSelector").isValid()) {
      ExecuteFlexMaster();
      // The masters are read again before the lists are refilled, and ShowValues then restores
      // each selection that the refill moved.
      setup_.RequeryMasters();
      for (const TBox& b : boxes_)
        if (b.cell.kind == K::Master) FillMasters(b.widget);
      ShowValues();
    }
    return true;
  }
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

// Closes nothing itself: it saves, renews the globals and tells the caller whether closing may go
// on. The globals are renewed only after a successful save, so they do not run ahead of the
// tables.
bool TFormFirmSetup::SaveAndClose() {
  try {
    setup_.Save();
  } catch (const EDatabaseError& e) {
    // Nothing was written; the settings stay on the form to be saved again.
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    return false;
  }
  setup_.RefreshGlobals();
  return true;
}

void TFormFirmSetup::ActCloseExecute() {
  if (!SaveAndClose()) return;
  // Tells closeEvent that the save is done, so that a close made by the base class does not save a
  // second time.
  closing_ = true;
  T_FormCustomPlainDialogNew::ActCloseExecute();
  closing_ = false;
}

// Reached directly when the window is closed by other means than the close action; ignoring the
// event keeps the window open after a failed save.
void TFormFirmSetup::closeEvent(QCloseEvent* event) {
  if (!closing_ && !SaveAndClose()) {
    event->ignore();
    return;
  }
  T_FormCustomPlainDialogNew::closeEvent(event);
}

}  // namespace tarn
