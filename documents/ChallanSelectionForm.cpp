/*
 * Lists a party's free challans, lets the user mark some and, on closing, copies their lines into
 * the bill being entered. The kind of bill decides which challans are queried, and the marks and
 * their running total live only in the dialog. Closing asks whether to merge, sends each marked
 * challan's lines through the bill's own line dataset and collects the challans' IDs. The caller
 * must read those IDs after the dialog has closed, since they are filled only then.
 */
#include "documents/ChallanSelectionForm.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "documents/ChallanRules.h"
#include "documents/DocumentServices.h"
#include "framework/MainConnections.h"
#include "framework/GridColumns.h"
#include "framework/MarkedRowsModel.h"
#include "framework/ScreenLayout.h"
#include "framework/_CustomDetailNewForm.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/Rounding.h"

namespace tarn {

const char* const kChallanMerge = "Challan Merge ?";

TChallanBillKind ChallanBillKindOf(const std::string& mode) {
  if (mode == "JOB") return {mode, {kChallanIssue}, kChallanLinkJob};
  // A sale takes the goods sent under a general challan; a proforma invoice only offers them.
  return {mode, {kChallanGeneral}, kChallanLinkSale};
}

void SetFreeChallansSQL(TQuery& q, const TChallanBillKind& kind) {
  // The tags are the program's own letters, never typed by a user.
  std::string tags;
  for (const std::string& t : kind.tags) {
    // The tags become part of the SQL text, so each must be a single letter: a tag G gives d.Tag
    // IN ('G'). The cast is needed because isalpha is undefined for a negative char.
    if (t.size() != 1 || !std::isalpha(static_cast<unsigned char>(t[0])))
      throw EDatabaseError("Unknown challan kind: " + t);  // the kinds are the program's own
    tags += (tags.empty() ? "'" : ", '") + t + "'";
  }
  // A challan is free while its LinkCode2 is 0 or NULL. IsSelect starts at 0 in each row, and the
  // left join keeps a challan whose party record is absent.
  q.SetSQL(
      "SELECT d.mainID, 0 AS IsSelect, d.BillNo1, d.BillDate, p.PartyName, d.Gross, d.CGST, d.SGST, d.IGST,"
      " d.ROff, d.Net, d.FirmID, d.FinYearID, d.Tag, d.Type, d.BillNo, d.PartyID, d.Amount, d.LinkCode1, d.LinkCode2"
      " FROM trn_DC d LEFT JOIN mst_Party p ON p.mainID = d.PartyID"
      " WHERE d.Tag IN (" + tags + ") AND d.PartyID = :PartyID AND IFNULL(d.LinkCode2, 0) = 0"
      " ORDER BY d.BillDate, d.BillNo, d.mainID");
}

void MergeChallanLines(TConnection& data, long long challanID, const std::string& challanNo, TDataSet& target,
                       bool merge) {
  struct TLine {
    long long item;
    double quantity, rate;
    std::string desc;
  };
  // The challan's lines are read completely, in the order of their IDs, before the bill's dataset
  // is touched.
  std::vector<TLine> lines;
  data.ForEachRow("SELECT ItemID, Quantity, Rate, ItemDesc FROM trn_DCDtl WHERE ParentID = :id ORDER BY mainID",
                  {{":id", TValue{challanID}}}, [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                    lines.push_back({ValueToInteger(v[0]), ValueToDouble(v[1]), ValueToDouble(v[2]),
                                     ValueToString(v[3])});
                  });
  // A line the bill has just started and left untouched gives way to the challan's.
  if (target.State() == TDataSetState::dsInsert && !target.Modified()) target.Cancel();
  else if (target.State() != TDataSetState::dsBrowse) target.Post();
  for (const TLine& l : lines) {
    try {
      bool found = false;
      if (merge) {
        // The search also meets lines added earlier in this loop, so equal lines within one
        // challan join too. Rates must be exactly equal: 10.004 does not join 10.
        for (target.First(); !target.Eof(); target.Next())
          if (target.FieldByName("ItemID").AsInteger() == l.item && target.FieldByName("Rate").AsFloat() == l.rate) {
            found = true;
            break;
          }
      }
      if (found) {
        target.Edit();
      } else {
        target.Append();
        target.FieldByName("ItemID").SetAsInteger(l.item);
        // Set after the item, so that the challan's rate replaces one the item's handler may have
        // filled in.
        target.FieldByName("Rate").SetAsFloat(l.rate);
      }
      // A new line counts from 0, whatever its handlers put there. A found line adds up: 1 on the
      // bill, then 5 and 7.5 from two challans, gives 13.5.
      const double before = found ? target.FieldByName("Quantity").AsFloat() : 0;
      target.FieldByName("Quantity").SetAsFloat(R3(static_cast<long double>(before) + l.quantity));
      // A merged line can stand for several challans, so it is given no single number or
      // description. Where the target has no such column, the value is skipped.
      if (!merge) {
        if (TField* f = target.FindField("IW_Col1")) f->SetAsString(challanNo);
        if (TField* f = target.FindField("ItemDesc")) f->SetAsString(l.desc);
      }
      target.Post();
    } catch (const EAbort&) {
      // The bill refused the line (its own message was shown): it is left out.
      if (target.State() != TDataSetState::dsBrowse) target.Cancel();
    }
  }
}

namespace {

// The party's free challans: the mark, number, date and amounts.
constexpr TColumnDef kFreeChallanColumns[] = {
    {.field = "IsSelect", .caption = " ", .width = TWidth::Code},
    {.field = "BillNo1", .caption = "Challan No.", .width = TWidth::Number},
    {.field = "BillDate", .caption = "Challan Date", .format = kDate},
    {.field = "PartyName", .caption = "Party Name", .width = TWidth::Description},
    {.field = "Gross", .caption = "Gross", .format = kMoney},
    {.field = "CGST", .caption = "CGST", .format = kMoney},
    {.field = "SGST", .caption = "SGST", .format = kMoney},
    {.field = "IGST", .caption = "IGST", .format = kMoney},
    {.field = "ROff", .caption = "Round off", .format = kMoney},
    {.field = "Net", .caption = "Net", .format = kMoney},
};

}  // namespace

TFormChallanSelection::TFormChallanSelection(QWidget* owner, int partyID, std::string mode, TDataSet* target)
    : T_FormCustomPlainDialogNew(owner), PartyID(partyID), Mode(std::move(mode)), target_(target) {
  setObjectName("FormChallanSelection");
  setWindowTitle("Challan Selection");
  qHelp.SetConnection(&MainConnections().Conn_Data);
  qHelp.SetUpdateMode(TUpdateMode::umMemoryOnly);  // the marks stay in memory
  SetFreeChallansSQL(qHelp, ChallanBillKindOf(Mode));
  qHelp.SetParam("PartyID", TValue{static_cast<long long>(PartyID)});
  qHelp.Open();

  auto* layout = new QVBoxLayout(cxGroupBox1);
  cxGrid = new QTableView(cxGroupBox1);
  cxGrid->setObjectName("cxGrid");
  model_ = std::make_unique<TMarkedRowsModel>(qHelp);
  cxGrid->setModel(model_.get());
  cxGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cxGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  // ToggleCurrent takes the grid's row number as the record's position in qHelp, so the two orders
  // must stay the same.
  cxGrid->setSortingEnabled(false);
  cxGrid->verticalHeader()->hide();
  SetUpGrid(cxGrid, kFreeChallanColumns);
  EditTotal = new QLineEdit(cxGroupBox1);
  EditTotal->setObjectName("EditTotal");
  EditTotal->setReadOnly(true);
  EditTotal->setAlignment(Qt::AlignRight);
  layout->addWidget(cxGrid, 1);
  auto* total = new QHBoxLayout;
  total->addStretch(1);
  auto* caption = new QLabel("Selected Total", cxGroupBox1);
  caption->setBuddy(EditTotal);
  total->addWidget(caption);
  total->addWidget(EditTotal);
  layout->addLayout(total);
  ShowSelectedTotal();
  resize(1000, 420);
  if (qHelp.RecordCount() > 0) cxGrid->setCurrentIndex(model_->index(0, static_cast<int>(qHelp.FieldByName("BillNo1").Index())));
  cxGrid->setFocus();
}

// The grid is a child widget that the base class destroys after model_ is already gone, so it must
// let go of the model first.
TFormChallanSelection::~TFormChallanSelection() { cxGrid->setModel(nullptr); }

void TFormChallanSelection::ShowSelectedTotal() { EditTotal->setText(QString::fromStdString(DisplayMoney(SelectedTotal))); }

void TFormChallanSelection::ToggleCurrent() {
  const int row = cxGrid->currentIndex().row();
  if (row < 0 || row >= qHelp.RecordCount()) return;
  qHelp.GotoBookmark(qHelp.BookmarkAt(row));
  qHelp.Edit();
  const bool marked = qHelp.FieldByName("IsSelect").AsInteger() == 1;
  const double net = qHelp.FieldByName("Net").AsFloat();
  qHelp.FieldByName("IsSelect").SetAsInteger(marked ? 0 : 1);
  qHelp.Post();
  // marked is the state before the change, so a second toggle subtracts what the first one added:
  // nets of 105 and 50 give 155, and unmarking the first leaves 50.
  SelectedTotal = R2(static_cast<long double>(SelectedTotal) + (marked ? -net : net));
  static_cast<TMarkedRowsModel*>(model_.get())->Repaint();
  const int next = std::min(row + 1, qHelp.RecordCount() - 1);
  cxGrid->setCurrentIndex(model_->index(next, std::max(0, cxGrid->currentIndex().column())));
  ShowSelectedTotal();
}

bool TFormChallanSelection::FormKeyDown(QKeyEvent* key) {
  const bool toggle = key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  // Space and Enter mark a row only while the grid has the focus. Returning true keeps them from
  // the base class, which gets every other key.
  if (toggle && key->modifiers() == Qt::NoModifier && focusWidget() == cxGrid) {
    ToggleCurrent();
    return true;
  }
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

void TFormChallanSelection::done(int result) {
  if (!closed_) {
    // Set before Closing, which opens a message box: a second call of done must not ask again or
    // add the lines twice.
    closed_ = true;
    Closing();
  }
  T_FormCustomPlainDialogNew::done(result);
}

void TFormChallanSelection::Closing() {
  // Asked however the dialog closes: Cancel only chooses one bill line per challan line.
  MergeLines = MessageDlg(kChallanMerge, TMsgDlgType::mtConfirmation, mbOKCancel) == mrOk;
  ChallanIDs.clear();
  // The grid need not follow this pass over the rows. They come in the query's order, by date and
  // number, and so the challans reach the bill and the ID list in that order.
  qHelp.DisableControls();
  for (qHelp.First(); !qHelp.Eof(); qHelp.Next()) {
    if (qHelp.FieldByName("IsSelect").AsInteger() != 1) continue;
    const long long id = qHelp.FieldByName("mainID").AsInteger();
    if (target_) {
      const TBookmark at = qHelp.GetBookmark();
      MergeChallanLines(MainConnections().Conn_Data, id, qHelp.FieldByName("BillNo1").AsString(), *target_,
                        MergeLines);
      qHelp.GotoBookmark(at);
    }
    ChallanIDs += (ChallanIDs.empty() ? "" : ",") + std::to_string(id);
  }
  qHelp.EnableControls();
}

void RegisterChallanSelectionForm() {
  RegisterChallanSelection([](QWidget* owner, int partyID, const std::string& mode) {
    // The calling bill's lines, with their handlers, take the challans' lines.
    auto* bill = qobject_cast<T_FormCustomDetailNew*>(owner);
    // An owner that is not a detail form gives a null target, and the caller then gets the IDs
    // alone. They are complete once ShowModal returns, because done runs Closing before the base
    // class ends the dialog.
    TFormChallanSelection dialog(owner, partyID, mode, bill ? &bill->qDetail : nullptr);
    dialog.ShowModal();
    return dialog.ChallanIDs;
  });
}

}  // namespace tarn
