/*
 * Shows the sections in one grid and the rates of the current section in another, both fed by the
 * datasets of Rates. Choosing a section row moves qMainList, whose scroll event reloads the rates,
 * and an observer carries the dataset's position back to the grid. New rate rows start on entering
 * an empty rate grid or by key, and Esc takes them back. An open cell editor is ended before the
 * dataset moves, appends or is left.
 */
#include "masters/TDSRateMasterForm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

#include "framework/FormRegistry.h"
#include "framework/GridColumns.h"
#include "framework/MainConnections.h"
#include "masters/GridDelegates.h"
#include "platform/Messages.h"

namespace tarn {

TFormTDSRateMaster* FormTDSRateMaster = nullptr;

namespace {

const TColumnDef kSectionColumns[] = {
    {.field = "SectionName", .caption = "Section Name", .width = TWidth::Description},
    {.field = "SectionID", .caption = "Section"},
};
// A rate such as 0.075 % shows as it is.
const TColumnDef kRateColumns[] = {
    {.field = "StatusID", .caption = "Status", .width = TWidth::Description},
    {.field = "WEFDate", .caption = "W.E.F.", .format = kDate},
    {.field = "Rate", .caption = "Rate", .format = TFormat{TFigure::Percent, "0.000"}},
};

}  // namespace

TFormTDSRateMaster::TFormTDSRateMaster(QWidget* owner, const std::string& type)
    : T_FormCustomPlainDialogNew(owner), Rates(MainConnections().Conn_Lib, MainConnections().Conn_Data, type) {
  setObjectName("FormTDSRateMaster");
  setWindowTitle(QString::fromStdString(TDSRateMasterCaption(type)));
  resize(900, 520);
  auto* body = new QHBoxLayout(cxGroupBox1);
  cxGrid1 = new QTableView(cxGroupBox1);
  cxGrid1->setObjectName("cxGrid1");
  SetUpListGrid(cxGrid1);
  cxGrid2 = new TLineGrid(cxGroupBox1);
  cxGrid2->setObjectName("cxGrid2");
  SetUpEditGrid(cxGrid2);
  // Rows must keep the order of their queries, because SectionChosen takes grid row n as record n
  // + 1. Sorting by a click on the header would break that.
  for (QTableView* g : std::initializer_list<QTableView*>{cxGrid1, cxGrid2}) {
    g->setSortingEnabled(false);
    g->horizontalHeader()->setSectionsClickable(false);
  }
  body->addWidget(cxGrid1, 1);
  body->addWidget(cxGrid2, 1);

  // The datasets are opened before the code below, which reads the status rows and the fields of
  // qDetail.
  Rates.Open();
  sectionModel_ = std::make_unique<TDataSetModel>(Rates.qMainList);
  cxGrid1->setModel(sectionModel_.get());
  SetUpGrid(cxGrid1, kSectionColumns);

  rateModel_ = std::make_unique<TEditableDataSetModel>(Rates.qDetail);
  cxGrid2->setModel(rateModel_.get());
  // Each pair is the stored id and the name shown for it, such as CR and Company Resident.
  std::vector<std::pair<std::string, std::string>> statuses;
  for (int i = 0; i < Rates.qStatus.RecordCount(); ++i) {
    const auto& row = Rates.qStatus.RowValues(Rates.qStatus.BookmarkAt(i));
    statuses.emplace_back(ValueToString(row.at(Rates.qStatus["StatusID"].Index())),
                          ValueToString(row.at(Rates.qStatus["StatusName"].Index())));
  }
  for (size_t i = 0; i < Rates.qDetail.FieldCount(); ++i) {
    const std::string& name = Rates.qDetail.Fields(i).FieldName();
    const int column = static_cast<int>(i);
    if (name == "StatusID") {
      // A view does not take ownership of its delegates, so this form is their parent and deletes
      // them.
      cxGrid2->setItemDelegateForColumn(column, new TLookupDelegate(statuses, this));
    }
    if (name == "WEFDate") cxGrid2->setItemDelegateForColumn(column, new TDateDelegate(this));
    // The rate is taken with decimals, not as a whole number: statutory rates such as 0.1 %, 0.075 %
    // and 1.5 % could not be entered otherwise.
    if (name == "Rate") cxGrid2->setItemDelegateForColumn(column, new TNumberDelegate(3, this));
  }

  SetUpGrid(cxGrid2, kRateColumns);
  // The rates keep the room their columns need, the widest status whole; the
  // sections take the rest of the window, which widens for their longest name.
  int status = 0;
  for (const auto& [id, name] : statuses)
    status = std::max(status, cxGrid2->fontMetrics().horizontalAdvance(QString::fromStdString(name)));
  // Adds up the row header, the widest status with its margin, the scroll bar and both frame
  // edges. With 20, 150 + 24, 16, 2 x 1 and 4 that is 216; date and rate columns of 90 and 70 then
  // make it 376. The column widths are read back from the header, so SetUpGrid has to run first.
  int rates = cxGrid2->verticalHeader()->sizeHint().width() + status + 24 +
              cxGrid2->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * cxGrid2->frameWidth() + 4;
  for (const char* field : {"WEFDate", "Rate"})
    rates += cxGrid2->horizontalHeader()->sectionSize(GridColumnOf(cxGrid2, field));
  cxGrid2->setFixedWidth(rates);
  // setModel gives the view a new selection model, so this connection has to come after it.
  connect(cxGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& at) { SectionChosen(at.row()); });
  FollowGridRows(cxGrid2, Rates.qDetail);
  // The grid follows the list, and the rates follow the section.
  Rates.qMainList.AddObserver([this] {
    // RecNo counts from 1 and grid rows from 0. The comparison with the current row also ends the
    // circle in which the grid moves the dataset and the dataset moves the grid.
    const int row = Rates.qMainList.RecNo() - 1;
    if (row >= 0 && row != cxGrid1->currentIndex().row())
      cxGrid1->setCurrentIndex(sectionModel_->index(row, std::max(cxGrid1->currentIndex().column(), 0)));
  });
  cxGrid2->installEventFilter(this);
  if (sectionModel_->rowCount() > 0) {
    // The current cell must be a visible one, so the first column not hidden is taken. This fires
    // SectionChosen for row 0, which moves nothing while the list stands on its first record.
    for (int c = 0; c < sectionModel_->columnCount(); ++c)
      if (!cxGrid1->isColumnHidden(c)) {
        cxGrid1->setCurrentIndex(sectionModel_->index(0, c));
        break;
      }
  }
  cxGrid1->setFocus();
}

TFormTDSRateMaster::~TFormTDSRateMaster() {
  // The grids are child widgets and are destroyed by the base class, later than the members. They
  // let go of the models before these are deleted.
  cxGrid1->setModel(nullptr);
  cxGrid2->setModel(nullptr);
  sectionModel_.reset();
  rateModel_.reset();
}

void TFormTDSRateMaster::SectionChosen(int row) {
  if (row < 0 || !Rates.qMainList.Active()) return;
  cxGrid2->EndCellEdit(true);
  // Going from record 2 to grid row 4 gives 4 - (2 - 1) = 3 records forward. At 0 the dataset is
  // left alone, so the rates are not reloaded when only the observer has moved the grid.
  const int distance = row - (Rates.qMainList.RecNo() - 1);
  if (distance != 0) Rates.qMainList.MoveBy(distance);
}

int TFormTDSRateMaster::FirstRateColumn() const {
  for (int c = 0; c < rateModel_->columnCount(); ++c)
    if (!cxGrid2->isColumnHidden(c)) return c;
  return 0;
}

void TFormTDSRateMaster::AppendRate() {
  TQuery& rates = Rates.qDetail;
  if (Rates.qMainList.IsEmpty()) return;  // no section, no rate
  // A new row still untouched is kept, so repeated Insert or Down does not pile up blank rows.
  if (rates.State() == TDataSetState::dsInsert && !rates.Modified()) return;
  cxGrid2->EndCellEdit(true);
  rates.Append();
  // The appended row is expected at the end of the model, hence the last index.
  cxGrid2->setCurrentIndex(rateModel_->index(rateModel_->rowCount() - 1, FirstRateColumn()));
}

void TFormTDSRateMaster::RatesEntered() {
  // A section without rates starts its first row at once.
  if (Rates.qDetail.Active() && Rates.qDetail.IsEmpty() && Rates.qDetail.State() == TDataSetState::dsBrowse)
    AppendRate();
  // The cell is set only when there is no current one, so coming back to the grid keeps the user's
  // place.
  if (!cxGrid2->currentIndex().isValid() && rateModel_->rowCount() > 0)
    cxGrid2->setCurrentIndex(rateModel_->index(0, FirstRateColumn()));
}

bool TFormTDSRateMaster::eventFilter(QObject* watched, QEvent* event) {
  // Runs whenever the grid itself receives the focus, so RatesEntered has to be harmless when
  // repeated. The event still goes on to the base class.
  if (watched == cxGrid2 && event->type() == QEvent::FocusIn) RatesEntered();
  return T_FormCustomPlainDialogNew::eventFilter(watched, event);
}

bool TFormTDSRateMaster::FormKeyDown(QKeyEvent* key) {
  QWidget* focus = focusWidget();
  // An open cell editor is a descendant of the grid, so typing in a cell also counts as being in
  // the rates.
  const bool inRates = focus && (focus == cxGrid2 || cxGrid2->isAncestorOf(focus));
  const bool inSections = focus == cxGrid1;
  if (IsEnterKey(key) && key->modifiers() == Qt::NoModifier) {
    if (inSections) {
      cxGrid2->setFocus();
      return true;
    }
    if (inRates) {
      cxGrid2->EndCellEdit(true);
      // Hidden columns are passed over. After the last visible cell the row is written and a new
      // one starts, as when 0.1 is entered in Rate.
      NextGridCell(cxGrid2, Rates.qDetail, [this](int column) { return !cxGrid2->isColumnHidden(column); });
      return true;
    }
  }
  if (inRates && key->modifiers() == Qt::NoModifier) {
    // Down appends only from the last row: with three rows, from index 2. From indexes 0 and 1 the
    // key is left to the base class.
    const bool lastRow = cxGrid2->currentIndex().row() == rateModel_->rowCount() - 1;
    if (key->key() == Qt::Key_Insert || (key->key() == Qt::Key_Down && lastRow)) {
      AppendRate();
      return true;
    }
    if (key->key() == Qt::Key_Escape) {
      // Esc first takes back the row being typed, then goes back to the sections.
      cxGrid2->EndCellEdit(false);
      // A pending row needs two presses of Esc, one to cancel it and one to move the focus. Esc
      // pressed in the sections is not handled here and goes to the base class.
      if (Rates.qDetail.State() != TDataSetState::dsBrowse)
        Rates.qDetail.Cancel();
      else
        cxGrid1->setFocus();
      return true;
    }
  }
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

void TFormTDSRateMaster::done(int result) {
  // The text in the editor has to reach the row before LeaveRate decides whether to post or drop
  // it. On a database error the base done is not called, so the dialog stays open.
  cxGrid2->EndCellEdit(true);
  try {
    Rates.LeaveRate();
  } catch (const EDatabaseError& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    return;  // the row stays to be mended or taken back with Esc
  }
  T_FormCustomPlainDialogNew::done(result);
}

void RegisterTDSRateMasterRunner() {
  RegisterFormRunner("TFormTDSRateMaster", [](QWidget* owner, const TLaunchArgs& args) {
    TFormTDSRateMaster form(owner, args.Mode.empty() ? "D" : args.Mode);
    FormTDSRateMaster = &form;
    // Declared after the form and so destroyed before it: the global pointer is cleared while the
    // form still exists, even when ShowModal throws.
    struct Clear {
      ~Clear() { FormTDSRateMaster = nullptr; }
    } clear;
    form.ShowModal();
  });
}

}  // namespace tarn
