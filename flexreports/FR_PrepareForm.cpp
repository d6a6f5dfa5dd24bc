/*
 * Builds the window that gathers one report's filters, turns them into a query and hands the
 * laid-out pages to a preview window. The constructor makes the controls once, reads the report
 * definition, and has BuildFilters bind the report's fields to the slots and hide the slots left
 * over. Control handlers then keep the lists and boxes in step with the choices, and
 * CurrentFilters copies those choices out. Preview reads the definition again, builds the query,
 * refills the source table if needed, runs the query and renders. Report, Slots and DataFilled are
 * the state these steps share, so Report must be set before the others run.
 */
#include "flexreports/FR_PrepareForm.h"

#include <QDoubleValidator>
#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

#include "flexreports/FR_PreviewForm.h"
#include "flexreports/ReportLayout.h"
#include "flexreports/SourceViews.h"
#include "framework/FormRegistry.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "framework/ScreenLayout.h"
#include "platform/Messages.h"

namespace tarn {
namespace {

// The range's two boxes on one line, each captioned.
QHBoxLayout* RangeLine(QWidget* from, QWidget* to, const QString& fromCaption = "From") {
  // The labels have no parent here; they get one when the caller adds this line to a group's
  // layout.
  auto* line = new QHBoxLayout;
  line->setContentsMargins(0, 0, 0, 0);
  auto* f = new QLabel(fromCaption);
  f->setBuddy(from);
  auto* t = new QLabel("To");
  t->setBuddy(to);
  for (QWidget* w : std::initializer_list<QWidget*>{f, from, t, to}) line->addWidget(w);
  line->addStretch(1);
  return line;
}

// In a year ending 31 March, a form opened on 10 January stops at 10 January, and one opened the
// following June stops at 31 March.
QDate LastDayShown() { return std::min(FinYearEnd, QDate::currentDate()); }

}  // namespace

TFormFR_Prepare::TFormFR_Prepare(QWidget* owner, long long mainID, const std::string& ReportName)
    : T_FormCustomPlainDialogNew(owner), mainID(mainID), ReportName(ReportName), qry(&MainConnections().Conn_Flex) {
  setObjectName("FormFR_Prepare");
  setWindowTitle(QString::fromStdString(ReportName));
  qry.SetUpdateMode(TUpdateMode::umMemoryOnly);

  auto* body = new QHBoxLayout(cxGroupBox1);
  body->setContentsMargins(4, 4, 4, 4);
  cxScrollBox1 = new QScrollArea(cxGroupBox1);
  cxScrollBox1->setObjectName("cxScrollBox1");
  cxScrollBox1->setWidgetResizable(true);
  auto* panel = new QWidget;
  auto* stack = new QVBoxLayout(panel);
  stack->addWidget(MakeDateSlot(panel));
  for (size_t s = 0; s < GrpStringFilter.size(); ++s) stack->addWidget(MakeTextSlot(s, panel));
  for (size_t s = 0; s < GrpNumaricFilter.size(); ++s) stack->addWidget(MakeNumberSlot(s, panel));
  stack->addWidget(MakeStyleAndPages(panel));
  // MakeStyleAndPages returns only the style group and leaves the pages group in GrpBoxPages, so
  // this line has to come after that call.
  stack->addWidget(GrpBoxPages);
  stack->addStretch(1);
  cxScrollBox1->setWidget(panel);
  body->addWidget(cxScrollBox1);
  GrpBoxFilter_Right = new QGroupBox(cxGroupBox1);
  GrpBoxFilter_Right->setObjectName("GrpBoxFilter_Right");
  auto* right = new QVBoxLayout(GrpBoxFilter_Right);
  lblFilterList = new QLabel(GrpBoxFilter_Right);
  lblFilterList->setObjectName("lblFilterList");
  right->addWidget(lblFilterList);
  // These lists must exist before a radio button is toggled or takes the focus, because
  // GrpStringFilterEnter hides the lists of all slots through the pointers set here.
  for (size_t s = 0; s < GrpStringFilter.size(); ++s) {
    auto* list = new QListWidget(GrpBoxFilter_Right);
    list->setObjectName(QString("ChkBoxFilter%1").arg(s + 1));
    GiveTicksRoom(list);
    list->hide();
    right->addWidget(list, 1);
    GrpStringFilter[s].list = list;
  }
  body->addWidget(GrpBoxFilter_Right, 1);

  lblCounter = new QLabel(".", cxGroupBox2);
  lblCounter->setObjectName("lblCounter");
  ActPreview = AddBarAction("&Preview", "btnPreview", btnPreview);
  connect(ActPreview, &QAction::triggered, this, [this] { ActPreviewExecute(); });
  // At index 0 with a stretch of 1, the counter takes the spare width to the left of the buttons.
  if (auto* bar = qobject_cast<QBoxLayout*>(cxGroupBox2->layout())) bar->insertWidget(0, lblCounter, 1);
  resize(760, 520);

  // The open year up to today.
  cxDateFrom->setDate(FinYearStart);
  cxDateTo->setDate(LastDayShown());
  Report = ReadReport(MainConnections().Conn, mainID);
  if (!Report) {
    MessageDlg(ReportName + " Not Found in Database...!", TMsgDlgType::mtInformation, mbOK);
    // From here FormFR_Preview stays null and no slot is bound, so whoever made the form must ask
    // Closed() before showing it or running Preview.
    closed_ = true;
    return;
  }
  BuildFilters();
  FormFR_Preview = std::make_unique<TFormFR_Preview>(*this);
}

// Defined here, where TFormFR_Preview is a complete type; the header only declares that class, and
// the unique_ptr needs the full type to delete it.
TFormFR_Prepare::~TFormFR_Prepare() = default;

QGroupBox* TFormFR_Prepare::MakeDateSlot(QWidget* parent) {
  GrpDateFilter1 = new QGroupBox(parent);
  GrpDateFilter1->setObjectName("GrpDateFilter1");
  auto dateBox = [this](const char* name) {
    auto* d = new QDateEdit(GrpDateFilter1);
    d->setObjectName(name);
    d->setDisplayFormat("dd/MM/yyyy");
    d->setCalendarPopup(true);
    SetBoxChars(d, 0);
    return d;
  };
  cxDateFrom = dateBox("cxDateFrom");
  cxDateTo = dateBox("cxDateTo");
  (new QVBoxLayout(GrpDateFilter1))->addLayout(RangeLine(cxDateFrom, cxDateTo));
  // Neither end passes the other.
  connect(cxDateFrom, &QDateEdit::dateChanged, this, [this](const QDate& d) { cxDateTo->setMinimumDate(d); });
  // With To set to 30/06, for instance, From can go no later than 30/06.
  connect(cxDateTo, &QDateEdit::dateChanged, this, [this](const QDate& d) { cxDateFrom->setMaximumDate(d); });
  return GrpDateFilter1;
}

// Makes the slot's group and its two radio buttons only; the list of values sits in the right-hand
// panel and is added by the constructor.
QGroupBox* TFormFR_Prepare::MakeTextSlot(size_t slot, QWidget* parent) {
  TTextSlotControls& c = GrpStringFilter[slot];
  c.group = new QGroupBox(parent);
  c.group->setObjectName(QString("GrpStringFilter%1").arg(slot + 1));
  auto* line = new QHBoxLayout(c.group);
  c.all = new QRadioButton("All", c.group);
  c.selected = new QRadioButton("Selected", c.group);
  c.all->setObjectName(QString("rbAll%1").arg(slot + 1));
  c.selected->setObjectName(QString("rbSelected%1").arg(slot + 1));
  c.choice = new QButtonGroup(c.group);
  c.choice->addButton(c.all, 0);
  c.choice->addButton(c.selected, 1);
  line->addWidget(c.all);
  line->addWidget(c.selected);
  line->addStretch(1);
  // Coming back to a slot by Tab toggles nothing, so focus is watched as well to bring that slot's
  // list back into view.
  for (QRadioButton* b : {c.all, c.selected}) b->installEventFilter(this);
  // Moving from one button to the other signals twice, once for the button going off and once for
  // the one going on; only the second is acted on.
  connect(c.choice, &QButtonGroup::idToggled, this, [this, slot](int, bool on) {
    if (on) GrpStringFilterEnter(slot);
  });
  return c.group;
}

QGroupBox* TFormFR_Prepare::MakeNumberSlot(size_t slot, QWidget* parent) {
  TNumberSlotControls& c = GrpNumaricFilter[slot];
  const QString n = QString::number(slot + 1);
  c.group = new QGroupBox(parent);
  c.group->setObjectName("GrpNumaricFilter" + n);
  c.on = new QCheckBox("Filter", c.group);
  c.on->setObjectName("ChkBox" + n);
  c.from = new QLineEdit(c.group);
  c.to = new QLineEdit(c.group);
  // The slot number comes first, then the end of the range: slot 0 gets Edit11 and Edit12, slot 1
  // gets Edit21 and Edit22.
  c.from->setObjectName("Edit" + n + "1");
  c.to->setObjectName("Edit" + n + "2");
  for (QLineEdit* e : {c.from, c.to}) {
    e->setValidator(new QDoubleValidator(e));
    e->setAlignment(Qt::AlignRight);
    SetBoxChars(e, TBoxChars::Amount);
  }
  auto* line = RangeLine(c.from, c.to);
  line->insertWidget(0, c.on);
  (new QVBoxLayout(c.group))->addLayout(line);
  connect(c.on, &QCheckBox::toggled, this, [this, slot] { ChkBoxClick(slot); });
  return c.group;
}

QGroupBox* TFormFR_Prepare::MakeStyleAndPages(QWidget* parent) {
  GrpReportStyle = new QGroupBox("Report Format...", parent);
  GrpReportStyle->setObjectName("GrpReportStyle");
  rbDetail = new QRadioButton("Detail", GrpReportStyle);
  rbSummary = new QRadioButton("Summary", GrpReportStyle);
  rbDetail->setObjectName("rbDetail");
  rbSummary->setObjectName("rbSummary");
  // Detail is the choice from the start, and BuildFilters only shows or hides this group, so a
  // report without the choice runs as Detail unless Summary was picked earlier.
  rbDetail->setChecked(true);
  auto* styles = new QHBoxLayout(GrpReportStyle);
  styles->addWidget(rbDetail);
  styles->addWidget(rbSummary);
  styles->addStretch(1);
  GrpBoxPages = new QGroupBox("Pages...", parent);
  GrpBoxPages->setObjectName("GrpBoxPages");
  EditFromPage = new QSpinBox(GrpBoxPages);
  EditToPage = new QSpinBox(GrpBoxPages);
  EditFromPage->setObjectName("EditFromPage");
  EditToPage->setObjectName("EditToPage");
  for (QSpinBox* s : {EditFromPage, EditToPage}) {
    s->setRange(1, 9999);
    SetBoxChars(s, TBoxChars::Code);
  }
  EditFromPage->setValue(1);
  EditToPage->setValue(9999);
  (new QVBoxLayout(GrpBoxPages))->addLayout(RangeLine(EditFromPage, EditToPage));
  return GrpReportStyle;
}

void TFormFR_Prepare::BuildFilters() {
  Slots = BindFilterSlots(*Report);
  for (size_t s = 0; s < GrpStringFilter.size(); ++s) {
    TTextSlotControls& c = GrpStringFilter[s];
    c.list->clear();
    c.list->hide();
    // No choice made: neither item is on.
    const QSignalBlocker quiet(c.choice);
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // while both are cleared and then restored.
    c.choice->setExclusive(false);
    c.all->setChecked(false);
    c.selected->setChecked(false);
    c.choice->setExclusive(true);
    const bool bound = !Slots.text[s].field.empty();
    c.group->setTitle(bound ? QString::fromStdString(Slots.text[s].label) : QString());
    c.group->setVisible(bound);
  }
  lblFilterList->clear();
  // The limits are opened wide first, since a limit left from earlier choices would clamp the
  // dates set next. To's upper limit needs no reset because the handlers never narrow it.
  cxDateFrom->setMinimumDate(QDate(100, 1, 1));
  cxDateFrom->setMaximumDate(QDate(9999, 12, 31));
  cxDateTo->setMinimumDate(QDate(100, 1, 1));
  cxDateFrom->setDate(FinYearStart);
  cxDateTo->setDate(LastDayShown());
  // The limits are set by hand because dateChanged fires only on a real change. After the
  // constructor has already put the same dates in, the two setDate calls above signal nothing, and
  // the ends would stay unlinked.
  cxDateFrom->setMaximumDate(cxDateTo->date());
  cxDateTo->setMinimumDate(cxDateFrom->date());
  GrpDateFilter1->setTitle(QString::fromStdString(Slots.date.label));
  GrpDateFilter1->setVisible(!Slots.date.field.empty());
  for (size_t s = 0; s < GrpNumaricFilter.size(); ++s) {
    TNumberSlotControls& c = GrpNumaricFilter[s];
    c.on->setChecked(false);
    // Called directly because toggled is not sent when the box was already clear, and the two
    // edits would then stay enabled on a new form.
    ChkBoxClick(s);
    const bool bound = !Slots.number[s].field.empty();
    c.group->setTitle(bound ? QString::fromStdString(Slots.number[s].label) : QString());
    c.group->setVisible(bound);
  }
  GrpReportStyle->setVisible(Report->isDetSum);
  // The flag decides who fills the source table. With a text slot bound it is filled below, once,
  // and Preview uses those rows; without one the flag stays false and Preview refills on each run.
  DataFilled = false;
  // The text choices list the table's values: it is refilled now.
  if (Slots.HasText()) {
    Refill();
    DataFilled = true;
  }
}

// Takes the view from Report and the year from CurrentFinYearID, so Report must hold a definition
// when this is called.
void TFormFR_Prepare::Refill() {
  TMainConnections& c = MainConnections();
  FillSourceView(c.Conn_Data, c.Conn_Flex, Report->view, CurrentFinYearID,
                 [this](int rows, int row) { ShowProgress(rows, row); });
}

void TFormFR_Prepare::ShowProgress(int rows, int row) {
  lblCounter->setText(QString("%1/%2").arg(rows).arg(row));
  // Paints at once; an ordinary update would wait for the event loop, which does not run while the
  // rows are being worked through. ShowProgress(200, 15) shows "200/15".
  lblCounter->repaint();
}

bool TFormFR_Prepare::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn)
    for (size_t s = 0; s < GrpStringFilter.size(); ++s)
      if (watched == GrpStringFilter[s].all || watched == GrpStringFilter[s].selected) GrpStringFilterEnter(s);
  // The event is passed on, so the radio button still handles its own focus.
  return T_FormCustomPlainDialogNew::eventFilter(watched, event);
}

void TFormFR_Prepare::GrpStringFilterEnter(size_t slot) {
  for (TTextSlotControls& c : GrpStringFilter) c.list->hide();
  TTextSlotControls& c = GrpStringFilter[slot];
  const bool selected = c.selected->isChecked();
  // An empty list means not yet filled, so the values are read on the first entry and kept
  // afterwards. A slot that found no values, or whose read failed, asks again on the next entry.
  if (c.list->count() == 0) {
    try {
      for (const std::string& value : DistinctValues(MainConnections().Conn_Flex, *Report, Slots.text[slot].field)) {
        auto* item = new QListWidgetItem(QString::fromStdString(value), c.list);
        item->setCheckState(Qt::Unchecked);
      }
    } catch (const std::exception& e) {
      MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    }
  } else if (c.all->isChecked()) {
    // Choosing All drops the ticks, so going back to Selected starts from an unticked list.
    for (int i = 0; i < c.list->count(); ++i) c.list->item(i)->setCheckState(Qt::Unchecked);
  }
  // Ticks are taken only while the choice is "Selected".
  for (int i = 0; i < c.list->count(); ++i) {
    QListWidgetItem* item = c.list->item(i);
    // Only the permission to tick changes here; the check state stays. With neither button chosen
    // the list is shown but takes no ticks.
    item->setFlags(selected ? item->flags() | Qt::ItemIsUserCheckable : item->flags() & ~Qt::ItemIsUserCheckable);
  }
  lblFilterList->setText(QString::fromStdString(Slots.text[slot].label));
  lblFilterList->setBuddy(c.list);
  c.list->show();
}

void TFormFR_Prepare::ChkBoxClick(size_t slot) {
  TNumberSlotControls& c = GrpNumaricFilter[slot];
  // Clearing the check box greys the two edits but keeps their text, which is there again when the
  // filter is switched back on.
  c.from->setEnabled(c.on->isChecked());
  c.to->setEnabled(c.on->isChecked());
}

TReportStyle TFormFR_Prepare::ReportStyle() const {
  // The choice made stands, also once the report no longer offers it.
  return rbSummary->isChecked() ? TReportStyle::Summary : TReportStyle::Detail;
}

TFilterSlots TFormFR_Prepare::CurrentFilters() const {
  // The choices go into a copy and Slots keeps only the bindings, so repeated calls do not pile up
  // ticked values.
  TFilterSlots f = Slots;
  for (size_t s = 0; s < f.text.size(); ++s) {
    const TTextSlotControls& c = GrpStringFilter[s];
    // Neither button checked is a state of its own, None, and is kept apart from All.
    f.text[s].choice = c.selected->isChecked() ? TTextChoice::Selected
                       : c.all->isChecked()    ? TTextChoice::All
                                               : TTextChoice::None;
    for (int i = 0; i < c.list->count(); ++i)
      if (c.list->item(i)->checkState() == Qt::Checked) f.text[s].ticked.push_back(c.list->item(i)->text().toStdString());
  }
  f.date.from = cxDateFrom->date();
  f.date.to = cxDateTo->date();
  for (size_t s = 0; s < f.number.size(); ++s) {
    const TNumberSlotControls& c = GrpNumaricFilter[s];
    f.number[s].on = c.on->isChecked();
    // An empty box converts to 0, so an empty From with 500 in To gives the range 0 to 500.
    f.number[s].from = c.from->text().toDouble();
    f.number[s].to = c.to->text().toDouble();
  }
  return f;
}

bool TFormFR_Prepare::ActPreviewExecute() {
  try {
    // The set-up dialogs may have changed the report since the form opened;
    // the slots stay as they were bound.
    std::optional<TReportDefinition> now = ReadReport(MainConnections().Conn, mainID);
    if (!now) {
      MessageDlg(ReportName + " Not Found in Database...!", TMsgDlgType::mtInformation, mbOK);
      return false;
    }
    // Replaced only once the report has been found; if it is gone, the form keeps the definition
    // it had.
    Report = std::move(*now);
    // A field with seqColumn 0 is not counted as a column; with no other kind there is nothing to
    // print, and the run stops before the table is touched.
    if (std::none_of(Report->fields.begin(), Report->fields.end(), [](const TFieldRow& f) { return f.seqColumn != 0; })) {
      MessageDlg("Column selection not found", TMsgDlgType::mtInformation, mbOK);
      return false;
    }
    // Built ahead of the refill, so an error thrown here stops the run before any rows are copied.
    Query = BuildQuery(MainConnections().Conn_Flex, *Report, ReportStyle(), CurrentFilters());
    if (!DataFilled) Refill();
    // The query is still open from the previous Preview, so it is closed before it gets new text,
    // and the parameters are set after that text.
    qry.Close();
    qry.SetSQL(Query.statement);
    for (const auto& [name, value] : Query.params) qry.SetParam(name, value);
    qry.Open();
    TReportLayout layout({*Report, Query, qry, ReadFirm(MainConnections().Conn, CurrentFirmID), CurrentFilters(),
                          EditFromPage->value(), EditToPage->value(), QDateTime::currentDateTime(),
                          [this](int rows, int row) { ShowProgress(rows, row); }});
    // Rendering finishes before Fill is entered, so an error while laying out leaves the preview's
    // earlier pages as they were.
    FormFR_Preview->Fill(layout.Render(), layout.Page());
  } catch (const std::exception& e) {
    // The data layer's own words, at once; nothing is laid out.
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    return false;
  }
  FormFR_Preview->showMaximized();  // the report's page, as wide as the screen allows
  FormFR_Preview->raise();
  // The preview is not modal: this returns while its window is still open, and the filters can be
  // changed and run again.
  return true;
}

void RegisterFlexPrepareRunner() {
  RegisterFormRunner("TFormFR_Prepare", [](QWidget* owner, const TLaunchArgs& args) {
    // The form lives on the stack until ShowModal returns, and the preview window it owns is
    // destroyed with it.
    TFormFR_Prepare form(owner, args.RecordID, args.Caption);
    if (!form.Closed()) form.ShowModal();
  });
}

}  // namespace tarn
