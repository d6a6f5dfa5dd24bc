/*
 * Lays out a dialog with a hidden red heading and a journal action, ready for a derived screen to
 * put its computed rows in through ShowGrid. The action runs the derived class's
 * ActGenerateExecute, which can hand its lines to PostJournal or PostJournals; how the posting
 * ended stays in LastPost. The key handler and the destructor both allow for a form whose grid was
 * never shown.
 */
#include "partners/HavalaPostingForm.h"

#include <QKeyEvent>
#include <QPalette>
#include <QVBoxLayout>

#include "books/BookScreen.h"
#include "framework/FormKeys.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "platform/Errors.h"

namespace tarn {

THavalaPostingForm::THavalaPostingForm(QWidget* owner, const char* objectName) : T_FormCustomPlainDialogNew(owner) {
  setObjectName(objectName);
  auto* top = new QVBoxLayout(cxGroupBox1);
  top->setContentsMargins(4, 4, 4, 4);
  lblHelp = new QLabel(cxGroupBox1);
  lblHelp->setObjectName("lblHelp");
  QPalette red = lblHelp->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  lblHelp->setPalette(red);
  QFont bold = lblHelp->font();
  bold.setBold(true);
  lblHelp->setFont(bold);
  lblHelp->hide();
  top->addWidget(lblHelp);
  ActGenerate = AddBarAction("&JV", "btnJV", btnJV);
  connect(ActGenerate, &QAction::triggered, this, [this] { ActGenerateExecute(); });
}

THavalaPostingForm::~THavalaPostingForm() {
  // model_ is destroyed before the base class takes the child widgets down, so the view has to let
  // go of it first.
  if (cxGridList) cxGridList->setModel(nullptr);
}

void THavalaPostingForm::ShowGrid(std::unique_ptr<QAbstractItemModel> model, std::span<const TColumnDef> columns,
                                  const std::vector<std::pair<std::string, double>>& totalled) {
  model_ = std::move(model);
  auto* top = static_cast<QVBoxLayout*>(cxGroupBox1->layout());
  cxGridList = BookGridView(cxGroupBox1, model_.get(), "cxGridList");
  SetUpGrid(cxGridList, columns);
  top->addWidget(cxGridList, 1);
  Totals = new TGridTotals(cxGridList, "Total", cxGroupBox1);
  // The edit's name comes from the field: "Amount" gives "EditTotalAmount".
  for (const auto& [field, value] : totalled) {
    Totals->AddTotal(field, ("EditTotal" + field).c_str());
    Totals->ShowTotal(field, value);
  }
  top->addWidget(Totals);
  connect(cxGridList, &QTableView::doubleClicked, this, [this] { OpenRow(); });
  if (model_->rowCount() > 0) cxGridList->setCurrentIndex(model_->index(0, 0));
  cxGridList->setFocus();
}

void THavalaPostingForm::PostJournal(const std::string& modName, const std::vector<TJournalLine>& lines) {
  // Empty lines still make a list of one empty journal, so the earlier journals are replaced by
  // nothing rather than left alone.
  PostJournals(modName, {lines});
}

void THavalaPostingForm::PostJournals(const std::string& modName,
                                      const std::vector<std::vector<TJournalLine>>& journals) {
  LastPost = THavalaPost::Cancelled;  // until it went through
  RunBookRefresh(ActGenerate, [&] {
    try {
      // The assignment happens only when the call returns, so an exception leaves LastPost at
      // Cancelled. Only EAbort ends here; other errors go on to RunBookRefresh.
      LastPost = PostHavalaJournals(MainConnections().Conn_Data, CurrentFirmID, CurrentFinYearID, modName,
                                    FinYearEnd, journals);
    } catch (const EAbort&) {
      // told already; nothing was written
    }
  });
}

bool THavalaPostingForm::FormKeyDown(QKeyEvent* key) {
  if (cxGridList && focusWidget() == cxGridList && IsEnterKey(key) && key->modifiers() == Qt::NoModifier) {
    OpenRow();
    return true;
  }
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

}  // namespace tarn
