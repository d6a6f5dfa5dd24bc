/*
 * Specialises the challan form for challans without a book, in two kinds told apart by Tag. It
 * supplies the steps that differ here: proposing a number, refusing a duplicate, and refusing to
 * edit or delete a challan that a bill has taken. The runners at the end open this form and the
 * job-work form modally and keep a global pointer to each while it is shown.
 */
#include "documents/DC_GenForm.h"

#include "documents/BillFormParts.h"
#include "documents/DC_JobForm.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "framework/FormRegistry.h"

namespace tarn {

TFormDC_Gen* FormDC_Gen = nullptr;

TFormDC_Gen::TFormDC_Gen(QWidget* owner, const std::string& mode)
    : TFormChallan(owner, mode == kChallanProforma ? kChallanProforma : kChallanGeneral, "") {
  setObjectName("FormDC_Gen");
  PlainLines();
  LayOutHeader();  // these challans have no book
  FinishCreate();
  AddSaveAndPrint();
  InsertSaveButtons(cxGroupBox4, btnSave, {btnSaveNPrint}, nullptr);
}

void TFormDC_Gen::NewChallanDefaults(TDataSet& ds) { ds.FieldByName("IsSelect").SetAsInteger(1); }

void TFormDC_Gen::ProposeNumber() {
  // A stored challan keeps its number; only a new one gets a proposal, which is empty when its
  // kind has none yet in the year.
  if (!qMain.Active() || qMain.State() != TDataSetState::dsInsert) return;
  qMain.FieldByName("BillNo1").SetAsString(NextGeneralChallanNo(*data_, CurrentFirmID, CurrentFinYearID, Tag));
}

std::string TFormDC_Gen::DuplicateRefusal() {
  // A stored challan passes its own ID so that it is not counted as its own duplicate; a new one
  // has none yet and passes 0.
  const long long id = qMain.State() == TDataSetState::dsInsert ? 0 : qMain.FieldByName("mainID").AsInteger();
  const long long others = DuplicateChallanCount(*data_, qMain.FieldByName("BillNo1").AsString(), CurrentFirmID,
                                                 CurrentFinYearID, -1, Tag, id);
  if (others == 0) return {};
  return Tag == kChallanProforma ? kDuplicateProformaNo : kDuplicateChallanNo;
}

std::string TFormDC_Gen::LinkRefusal(bool edit) {
  // Read from the file: a bill on another computer may have taken the challan since it was loaded.
  const long long id = qMain.FieldByName("mainID").AsInteger();
  // If the row is no longer found, these go on to ChallanLinkRefusal as they stand, empty and 0.
  std::string letter;
  long long bill = 0;
  data_->ForEachRow("SELECT LinkCode1, LinkCode2 FROM trn_DC WHERE mainID = :id", {{":id", TValue{id}}},
                    [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                      letter = ValueToString(v[0]);
                      bill = ValueToInteger(v[1]);
                    });
  return ChallanLinkRefusal(letter, bill, edit);
}

bool TFormDC_Gen::RegistrationTypeAsked() { return TaxMode == "GST" && !Yes(qInOut, "IsPP"); }

std::string TFormDC_Gen::EditRefusal() { return LinkRefusal(true); }
std::string TFormDC_Gen::DeleteRefusal() { return LinkRefusal(false); }

std::vector<std::string> TFormDC_Gen::LineColumns() {
  // Without the job-work columns; the line's Amount always, Gross only where the firm adjusts lines.
  std::vector<std::string> c = TFormChallan::LineColumns();
  c.erase(std::remove_if(c.begin(), c.end(),
                         [this](const std::string& f) {
                           return f.rfind("IW_Col", 0) == 0 || (!AdjustmentsOn() && f == "Gross");
                         }),
          c.end());
  if (std::find(c.begin(), c.end(), "Amount") == c.end()) c.insert(std::find(c.begin(), c.end(), "Rate") + 1, "Amount");
  return c;
}

void RegisterChallanFormRunners() {
  RegisterFormRunner("TFormDC_Gen", [](QWidget* owner, const TLaunchArgs& args) {
    TFormDC_Gen form(owner, args.Mode);
    FormDC_Gen = &form;
    // TClear's object is declared after form and so is destroyed before it, also when ShowModal
    // throws: FormDC_Gen is null again before the form goes.
    struct TClear {
      ~TClear() { FormDC_Gen = nullptr; }
    } clear;
    form.ShowModal();
  });
  RegisterFormRunner("TFormDC_Job", [](QWidget* owner, const TLaunchArgs& args) {
    TFormDC_Job form(owner, args.Mode, args.HeadCode);
    FormDC_Job = &form;
    struct TClear {
      ~TClear() { FormDC_Job = nullptr; }
    } clear;
    form.ShowModal();
  });
}

}  // namespace tarn
