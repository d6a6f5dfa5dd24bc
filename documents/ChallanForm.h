#pragma once
// What the delivery challan forms share: a header of tax type, number, date
// and party over trn_DC, a grid of item lines over trn_DCDtl computed by the
// challan line chain, the header totals, the list of the year's challans of
// the form's kind, and the checks before a save. The kinds differ in their
// numbering and in what they refuse or write besides their own rows, which
// the forms of each kind (TFormDC_Job, TFormDC_Gen) give.
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

#include <memory>
#include <string>

#include "documents/ChallanLineChain.h"
#include "documents/BillScreens.h"
#include "documents/ChallanRules.h"
#include "framework/DBControls.h"
#include "framework/_CustomDetailNewForm.h"
#include "framework/BoundComboBox.h"

namespace tarn {

class TSaleItemDelegate;
class TReadOnlyDelegate;

class TFormChallan : public T_FormCustomDetailNew {
  Q_OBJECT
 public:
  // tag: trn_DC.Tag of the form's challans; type: their Type ("" for any).
  TFormChallan(QWidget* owner, std::string tag, std::string type);
  ~TFormChallan() override;

  const std::string Tag, Type;
  TQuery qParty, qItem, qBook;
  TQuery qFirm, qFirm5, qInOut;  // system file: mst_Firm, mst_Firm5, mst_Firm4 of the firm
  TChallanLineChain& LineChain() { return chain_; }

  TBoundComboBox* cmbBook = nullptr;     // "Book" (the job-work challans'; the others have none)
  TBoundComboBox* cmbInvType = nullptr;  // "Tax Category"
  TDBEdit* EditBillNo1 = nullptr;        // "Challan No."
  QDateEdit* EditBillDate = nullptr;     // "Date"
  QLabel* lblDay = nullptr;
  TBoundComboBox* cmbParty = nullptr;    // "Party"
  QLabel* lblGSTIN = nullptr;
  TDBEdit* EditRemark = nullptr;         // "Remark"
  QLabel* lblBillNo = nullptr;
  // The sums of the lines under their columns; the challan's round-off and net below them.
  QLineEdit *EditTotAmount = nullptr, *EditTotGross = nullptr, *EditTotCGST = nullptr, *EditTotSGST = nullptr,
            *EditTotIGST = nullptr, *EditTotROff = nullptr, *EditTotNet = nullptr;
  QDateEdit *EditFromDate = nullptr, *EditToDate = nullptr;
  QAction *ActPreview = nullptr, *ActExport = nullptr, *ActRefresh = nullptr;
  // The challan of the list's current row (or of mainID) to its printing
  // dialog, unless the firm's logo is not a bitmap.
  void PrintChallan(bool digitalSign);
  void PrintChallanOf(long long mainID, bool digitalSign);
  QPushButton *btnPreview = nullptr, *btnExport = nullptr;
  // Save & Print (AddSaveAndPrint): the challan just saved to its printing, when asked.
  QAction* ActSaveNPrint = nullptr;
  QPushButton* btnSaveNPrint = nullptr;

  bool ColumnShown(const std::string& field) const;
  // The header's totals from all lines (qMain in edit or insert state).
  void RecalcTotals();
  void ShowTaxColumns();

 protected:
  // ---- What a kind adds ----
  // The new challan's own defaults, after the common ones.
  virtual void NewChallanDefaults(TDataSet&) {}
  // The number proposed for a new challan.
  virtual void ProposeNumber() = 0;
  // The save's duplicate-number refusal, empty when the number may be saved.
  virtual std::string DuplicateRefusal() = 0;
  // A stored challan's first change and its delete: the refusal, empty when allowed.
  virtual std::string EditRefusal() = 0;
  virtual std::string DeleteRefusal() = 0;
  // Inside the save, once the header and its lines are written; and inside
  // the delete, after the confirmation and before the rows go.
  virtual void ChallanWritten() {}
  virtual void ChallanDeleting() {}
  // The line about to be posted; throws EAbort after its message to refuse it.
  virtual void LineBeforePost() {}
  // Enter or Tab took the cell of field on the current line; the header's date was left.
  virtual void LineCellLeft(const std::string&) {}
  virtual void BillDateLeftTo() {}
  // The name the list is exported under.
  virtual std::string ExportName() const = 0;
  // The lines the grid may append to (a receipt's come only from its issue).
  virtual bool LinesAppendable() const { return true; }
  // The tax types offered.
  virtual std::vector<std::string> TaxTypes() const { return {"GST", "IGST"}; }
  // A new challan's tax type may be chosen while this says so.
  virtual bool TaxTypeOpen() { return true; }
  // After each line posted or deleted: what may change only while a new challan has no lines.
  // A general challan's tax type stays open: its lines keep their taxes until they are changed.
  virtual void LinesCounted() {}
  // The party's master must give its registration type (else only its state);
  // told as the party is chosen, the challan still saves with it.
  virtual bool RegistrationTypeAsked() { return true; }
  // Save & Print made (its button placed by the caller, after Save).
  void AddSaveAndPrint();
  // The grid's columns in order (fields of qDetail), and which may be typed.
  virtual std::vector<std::string> LineColumns();
  virtual bool LineColumnTypable(const std::string& field);

  void ActAddExecute() override;
  void actEditExecute() override;
  // Insert on the process tab opens the master behind the focused box and reads its list again.
  void _ActInsertExecute() override;
  void qMainBeforePost() override;
  void qMainAfterPost() override;
  void AskBeforeDelete() override;
  void qMainBeforeDelete() override;
  bool FormKeyDown(QKeyEvent* key) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  bool Yes(TQuery& q, const char* field);
  bool IncludeTax() const { return includeTax_; }
  // Lines without a rate including tax and without cess (the general challan's).
  void PlainLines() {
    includeTax_ = false;
    chain_.Context().IsCessFirm = false;
  }
  bool AdjustmentsOn() const { return adjustmentsOn_; }
  // Lays the header out with the kind's own fields after the date (widgets:
  // the kind's own boxes of them); the derived constructor calls it first,
  // then FinishCreate once its boxes are set up.
  // groups: the kind's groups of fields, each on a row of its own (its widget in widgets).
  void LayOutHeader(std::span<const THeaderField> own = {}, const std::map<std::string, QWidget*>& widgets = {},
                    std::span<const THeaderField> groups = {});
  THeaderBoxes header_;
  long long lastPostedID_ = 0;            // the header the last save wrote
  std::vector<QWidget*> masterLookups_;   // the kind's own lookups with a master behind them (the hint)
  void FinishCreate();
  void ApplyGridColumns();
  void FillCombo(TBoundComboBox* combo, TQuery& q, const char* name);

 private:
  void RefreshList();
  void BillDateLeft();
  void PartyChanged();
  void InvTypeChanged();
  void SyncLineContext();
  void LinesEntered();
  // What the header still lacks for the lines.
  TLinesWait LinesWait();
  void FocusChanged(QWidget* old, QWidget* now);
  bool InLineGrid(const QWidget* w) const { return w && (w == cxGrid1 || cxGrid1->isAncestorOf(w)); }
  std::string PartyRefusal();
  std::string StateRefusal();
  TChallanLineChain chain_{qDetail, qItem};
  TSaleItemDelegate* itemDelegate_ = nullptr;
  TReadOnlyDelegate* readOnlyDelegate_ = nullptr;
  bool includeTax_ = false, adjustmentsOn_ = false;
  bool entering_ = false;
};

}  // namespace tarn
