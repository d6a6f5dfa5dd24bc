#pragma once
// The registry of the module forms: a form's unit makes itself reachable by
// registering a runner under its class name ("TFormSale"); the runner creates
// the form with the owner and the arguments it is given, shows it modally and
// frees it. Whoever opens a form on the side (a voucher opening the account
// master, a report opening a new voucher, the main window's launchers) asks
// for it by name, so no unit includes the unit of a form it opens.
//
// Global form variables: every module form has one (FormSale for TFormSale,
// FormLedgerDetail, FormTrad_PNL_BS ...). Keeping it is the runner's part: it
// stores the new instance there before showing it and clears it when it frees
// the form, so the form's own routines and the units it calls reach the open
// instance; after the runner returns the variable is empty.
#include <QDate>

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace tarn {

// What a launcher hands to its form, beside the owner. The fields a form does
// not take stay at their defaults: no mode, record 0 (an empty document), the
// open-on-record (or edit-allowed) flag false.
struct TLaunchArgs {
  std::string Constructor;      // which constructor when a form has several ("CreateForParty", "CreateForParties")
  std::string Mode;             // the mode, flag, type, kind, side, tag, register or voucher type
  std::string HeadCode;         // a challan's book head: "JOBW", "BTRA"
  std::string View;             // the share stock statement: "D", "S", "Q"
  int RecordID = 0;             // 0: a new document
  bool OpenOnRecord = false;    // open on the record / editing allowed
  int Number = 0;               // option group, report group or item ledger mode
  int PartyID = 0;              // the account of a one-account ledger, the party of cover printing
  std::string SelectionGroups;  // the report selection lists, "01,02,05"
  QDate FromDate, ToDate;       // the period of a ledger
  std::vector<std::string> Ids; // the accounts of a several-accounts ledger
  std::string Caption;          // a flexible report's or the FAQ's caption
  std::string FileName;         // the FAQ file
  // Cheque printing without a payment: a null date, amount 0, empty texts.
  QDate PaymentDate;
  std::string PartyName, Remark;
  int Amount = 0;
  // The remarks master: the calling voucher's module code, and where the form
  // reports whether the user chose a remark (the remark is then on the clipboard).
  std::string ModuleCode;
  bool* Chosen = nullptr;
  // Where a voucher form opened from a book tells whether it saved a voucher.
  bool* Saved = nullptr;
  // A party mail: the address, the subject, the text's lines and the files attached.
  std::string MailTo, MailSubject;
  std::vector<std::string> MailLines, Attachments;
};

using TFormRunner = std::function<void(QWidget* owner, const TLaunchArgs& args)>;
// Makes formClass ("TFormSale") open through runner; an empty runner removes it.
void RegisterFormRunner(const std::string& formClass, TFormRunner runner);
bool HasFormRunner(const std::string& formClass);
// The form classes that have a runner, in name order.
std::vector<std::string> RegisteredForms();
void ClearFormRunners();
// Runs the form's runner; without one shows "Coming Soon" and returns false.
bool RunForm(const std::string& formClass, QWidget* owner, const TLaunchArgs& args);

// The main window: the owner of every form the launchers open, except the
// vouchers (their caller's) and the mail forms (none).
void SetFormMainWidget(QWidget* mainForm);
QWidget* FormMainWidget();
// RunForm with the main window as the owner: how a master opens on the side.
bool RunFormOnMain(const std::string& formClass, const TLaunchArgs& args = {});

// Runs launch with one press of the Insert key queued for the form it opens,
// so the form starts a new document at once. The key reaches the first modal
// form that shows after the launcher has passed its checks; it is dropped when
// the launcher refuses or returns without showing one.
void RunWithQueuedInsert(const std::function<void()>& launch);
// The same with one press of Enter: a voucher form opened on a record opens
// it for editing, as if the user had pressed Enter on it in its list.
void RunWithQueuedEnter(const std::function<void()>& launch);

}  // namespace tarn
