#pragma once
// The printing dialogs of debit and credit notes: the layout (one), the
// output and the copies, remembered per computer and per kind of note in the
// last-selection file. Process writes the note's print data and hands it to
// TarnRep; the dialog stays open for another print until it is closed.
//  - TFormCnDnGSTPrinting: GST notes of trn_Adv, kind "D" or "C", sections
//    [D_GST] and [C_GST];
//  - TFormCnDnPrinting: notes entered as journal vouchers, voucher type
//    "DBNT" or "CRNT", sections [DBNT] and [CRNT].
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>

#include <string>
#include <vector>

#include "framework/_CustomPlainDialogNewForm.h"
#include "printing/bills/NotePrintData.h"
#include "printing/bills/SaleBillFormats.h"

namespace tarn {

class TFormNotePrinting : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  const std::string NoteKind;
  const std::vector<long long> MainIDs;

  TSaleFormatList qFormat;
  QComboBox* CmbFormat = nullptr;  // "Format"
  QComboBox* CmbOutput = nullptr;  // "Output": Screen, PDF, Word, Excel
  QSpinBox* EditCopy = nullptr;    // "No of Copy(s)", 1 to 4
  QPushButton* cxButton1 = nullptr;  // "&Process"
  QAction* ActPreview = nullptr;

  TNotePrintChoices Choices() const;
  // Keeps the choices for the next print of this kind, then prints.
  void ActPreviewExecute();
  // Writes the print data and runs TarnRep; false when nothing was printed.
  bool BuildPrintData();

 protected:
  TFormNotePrinting(QWidget* owner, const std::string& noteKind, std::vector<long long> mainIDs,
                    const char* caption, std::string section);

 private:
  const std::string section_;
};

class TFormCnDnGSTPrinting : public TFormNotePrinting {
 public:
  // noteKind "D" or "C"; mainID the trn_Adv note.
  TFormCnDnGSTPrinting(QWidget* owner, const std::string& noteKind, std::vector<long long> mainIDs);
};

class TFormCnDnPrinting : public TFormNotePrinting {
 public:
  // noteKind the voucher type "DBNT" or "CRNT"; mainID the trn_Jrnl voucher.
  TFormCnDnPrinting(QWidget* owner, const std::string& noteKind, std::vector<long long> mainIDs);
};

// The one layout the note dialogs offer.
std::vector<TFormatRow> NoteFormatRows();

// The printing of the notes of a comma list of ids: the GST dialog for kinds
// "D" and "C", the journal dialog for "DBNT" and "CRNT", shown modally. An
// unknown kind or a list without an id opens nothing and says so.
void RunNotePrintingDialog(QWidget* owner, const std::string& kind, const std::string& voucherIDs);

// Makes the dialogs reachable by their class names, the kind in the launch's
// Mode and the notes' ids in its Ids, and from the note and journal forms'
// Preview.
void RegisterNotePrintingRunner();

}  // namespace tarn
