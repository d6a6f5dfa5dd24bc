// The dialogs the sale bill opens on its lines and its header: a line's
// additions, sub-stock, extra fields and pieces (taka), the header's extra
// fields, the walk-in customer, the delivery address, and the import of the
// CRM's workbook into the list.
#include <QApplication>
#include <QHBoxLayout>

#include <filesystem>
#include <set>

#include "documents/BillAdjustmentForm.h"
#include "documents/BillFormParts.h"
#include "documents/CashPartyForm.h"
#include "documents/KnownMobile.h"
#include "documents/SaleForm.h"
#include "documents/SaleHeaderDetailForm.h"
#include "documents/SaleImport.h"
#include "documents/SaleItemDetailForm.h"
#include "documents/SaleSubHelpForm.h"
#include "documents/SaleTakaForm.h"
#include "documents/SalesDeliveryAddressForm.h"
#include "framework/GeneralFunction.h"
#include "framework/GlobalVarUnit.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/Paths.h"

namespace tarn {

// ---- Bill adjustments ----------------------------------------------------

void TFormSale::OpenLineAdjustments(const std::string& field) {
  if (CompareTextNoCase(field, SaleAdjustmentColumn(Options.includeTax)) != 0) return;
  if (!qDetail.Active() || qDetail.IsEmpty()) return;
  if (!AdjustmentDialogWanted(qFirm, qDetail, kSaleAdjustments)) return;
  {
    TFormSaleAdjustment dialog(this, qDetail, qFirm);
    dialog.ShowModal();
  }
  cxGrid1->FocusBackFromDialog();
}

// ---- Walk-in customer ----

void TFormSale::ShowCashParty() {
  if (!qMain.Active() || qMain.IsEmpty()) return;
  const long long party = qMain.FieldByName("PartyID").AsInteger();
  if (party <= 0 || !IsCashAccount(static_cast<int>(party))) return;
  TFormCashParty dialog(this, qMain, qState, *data_);
  dialog.ShowModal();
}

void TFormSale::qMaincMobileChange() { FillKnownMobile(*data_, "trn_Sale", qMain); }
// ---- Sub-stock ----------------------------------------------------------

void TFormSale::SubStockCreate() {
  SubStockOn = Flag == "S" && Options.subStock;
  if (!Options.subStock) return;
  subStock_ = new TDMSubStock(this, data_);
  DMSubStock = subStock_;
}

void TFormSale::SubStockBillLoaded() {
  if (SubStockOn && subStock_) subStock_->BillLoaded(qDetail);
}

void TFormSale::SubStockHelp() {
  if (!SubStockOn || !subStock_ || !qDetail.Active()) return;
  const long long item = qDetail.FieldByName("ItemID").AsInteger();
  if (item <= 0) return;
  subStock_->FilterItem(item);
  struct TUnfilter {
    TDMSubStock* module;
    ~TUnfilter() { module->RemoveFilter(); }
  } unfilter{subStock_};
  {
    TFormSaleSubHelp help(this, *subStock_, qDetail, Options.subStockName, Options.subStockName2);
    help.ShowModal();
  }
  // Back where the line's leaving went, whatever window the platform activates after the help.
  cxGrid1->FocusBackFromDialog();
}

void TFormSale::SubStockLinePosted() {
  if (SubStockOn && subStock_) subStock_->LineMoved({OldItemID, OldSubStock1, OldSubStock2, OldQuantity}, &qDetail);
}

void TFormSale::SubStockLineDeleted() {
  if (SubStockOn && subStock_) subStock_->LineMoved({OldItemID, OldSubStock1, OldSubStock2, OldQuantity}, nullptr);
}

void TFormSale::SubStockForget() {
  // Unsaved lines were counted in the sold quantities: computed afresh from
  // the file when next asked for.
  if (subStock_) subStock_->Forget();
}

// ---- Extra detail fields ------------------------------------------------

void TFormSale::OpenItemDetail() {
  OpenLineExtraDetail(cxGrid1, qDetail, qItem, qItemExtra, data_, true, [this](TDataSet& definitions) {
    TFormSaleItemDetail dialog(this, qDetail, definitions, data_);
    dialog.ShowModal();
  });
}

void TFormSale::OpenHeaderDetail() {
  if (!ProcessTabShowing() || !qMain.Active() || qMain.IsEmpty() || !qFirm.Active() || qFirm.IsEmpty()) return;
  if (!ExtraDetailWanted(ExtraFieldDefsOf(qFirm), false)) return;
  {
    TFormSaleHeaderDetail dialog(this, qMain, qFirm, data_);
    dialog.ShowModal();
  }
  activateWindow();
}

// ---- Taka sheet of a line; delivery address --------------------------------

void TFormSale::TakaCreate() {
  TakaSettings = ReadSaleTakaSettings(ProgramPath(AppFolder, "Setup.ini"), CurrentFirmID);
  SubItemDetailRequire = TakaSettings.on;
  if (!SubItemDetailRequire) return;  // no sheet: the bill keeps no taka rows
  takaTargetRefusal_ = DropRefusedTakaTargets(TakaSettings, qDetail, CurrentFirmID);
  qTaka.SetConnection(data_);
  SetSaleTakaSQL(qTaka);
  RegisterExtraDetailDataSet(qTaka);
  qTaka.OnNewRecord = [this](TDataSet& ds) {
    ds.FieldByName("SrNo").SetAsInteger(takaSrNo_);
    ds.FieldByName("Col1").SetAsString(LastTakaLot);  // the first text carries on from piece to piece
  };
  qTaka.AfterPost = [this](TDataSet& ds) { LastTakaLot = ds.FieldByName("Col1").AsString(); };
  qTaka.OnFilterRecord = [this](TDataSet& ds) { return ds.FieldByName("SrNo").AsInteger() == takaSrNo_; };
  ReopenDetail(qTaka);
}

void TFormSale::OpenLineTaka() {
  if (!SubItemDetailRequire || !qTaka.Active() || !qDetail.Active() || qDetail.IsEmpty()) return;
  if (qDetail.FieldByName("ItemID").AsInteger() <= 0) return;  // no goods, no pieces
  if (!takaTargetRefusal_.empty()) {
    ShowMessage(takaTargetRefusal_);
    takaTargetRefusal_.clear();
  }
  TField& srNo = qDetail.FieldByName("SrNo");
  try {
    // The pieces hang on the line's serial: a line stored without one gets it now.
    if (srNo.AsInteger() <= 0) {
      if (qDetail.State() == TDataSetState::dsBrowse) qDetail.Edit();
      srNo.SetAsInteger(++LastSrNo);
    }
  } catch (const EAbort&) {
    return;  // the bill may not change, and said so
  }
  takaSrNo_ = srNo.AsInteger();
  TTakaTotals totals;
  WithRowsFiltered(qTaka, [&] {
    {
      TFormSaleTaka dialog(this, qTaka, TakaSettings);
      dialog.ShowModal();
    }
    totals = TakaTotals(qTaka);
  });
  try {
    WriteTakaTotals(qDetail, TakaSettings, totals);
  } catch (const EAbort&) {
    // A bill that may not change keeps its line; its refusal was told.
  } catch (const std::exception& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
  }
  cxGrid1->FocusBackFromDialog();
}

void TFormSale::TakaBillLoaded() {
  // A new line never takes the serial of pieces already stored.
  if (SubItemDetailRequire && qTaka.Active()) LastSrNo = std::max<int>(LastSrNo, static_cast<int>(LastTakaSrNo(qTaka)));
}

void TFormSale::TakaLineDeleted() {
  if (!SubItemDetailRequire || !qTaka.Active()) return;
  const long long srNo = qDetail.FieldByName("SrNo").AsInteger();
  if (srNo > 0) DeleteTakaRows(qTaka, [srNo](long long s, bool) { return s == srNo; });
}

void TFormSale::TakaDropUnlined() {
  if (!SubItemDetailRequire || !qTaka.Active() || qTaka.IsEmpty() || !qDetail.Active()) return;
  const std::set<long long> lines = LineSerials(qDetail);
  // Only pieces typed in this sitting: what the file holds is left as it is.
  DeleteTakaRows(qTaka, [&lines](long long s, bool stored) { return !stored && !lines.count(s); });
}

void TFormSale::DeliveryControlLeft(QWidget* control) {
  if (control != cmbIsDAdd && control != cmbDelivery) return;
  if (!ProcessTabShowing() || !qMain.Active() || qMain.IsEmpty()) return;
  if (qMain.FieldByName("IsDAdd").AsString() != "Yes") return;
  const bool typed = !qMain.FieldByName("DAdd1").AsString().empty();
  // A typed address opens again from the switch; a bill delivered elsewhere
  // with no consignee chosen from the list is asked for the address to type.
  const bool noConsignee = qMain.FieldByName("DeliveryID").AsInteger() <= 0;
  if ((control == cmbIsDAdd && typed) || (control == cmbDelivery && !typed && noConsignee)) OpenDeliveryAddress();
}

void TFormSale::OpenDeliveryAddress() {
  {
    TFormSalesDeliveryAddress dialog(this, qMain);
    dialog.ShowModal();
  }
  EnableHeaderLookups();  // a typed address closes the consignee list, none opens it
  activateWindow();
}

// ---- Import from the CRM workbook ----------------------------------------

void TFormSale::CreateImportButton() {
  btnImport = new QPushButton("Import from CRM Excel", cxGroupBox1);
  btnImport->setObjectName("btnImport");
  btnImport->setAutoDefault(false);
  FitBarButton(btnImport);
  connect(btnImport, &QPushButton::clicked, this, [this] { btnImportClick(); });
  if (auto* top = qobject_cast<QHBoxLayout*>(cxGroupBox1->layout())) top->insertWidget(top->indexOf(btnClose), btnImport);
  std::error_code ec;
  btnImport->setVisible(std::filesystem::exists(ProgramPath(AppFolder, "Link.txt"), ec));
}

void TFormSale::btnImportClick() {
  TSaleImport import(*data_, Flag, CurrentFirmID, CurrentFinYearID);
  if (!import.Run(AppFolder)) return;
  qMainList.Requery();
  qMainList.First();
}

}  // namespace tarn
