#pragma once
// The cheque printing dialog: the cheque's values, the place of each printed
// field (skipped by Tab: they are set once for the bank's leaf), Default, and
// Preview through the report printer. A place is written to Setup.ini when
// the user changes it, so a dialog closed without printing keeps what was set.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "framework/_CustomPlainDialogNewForm.h"
#include "vouchers/ChequePrinting.h"

namespace tarn {

class TFormChequePrinting : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  // A null date leaves the date empty; the amount is in whole rupees.
  TFormChequePrinting(QWidget* owner, const QDate& paymentDate, const std::string& partyName, long long netAmount,
                      const std::string& remark);

  QDateEdit* DtTmPkrDate = nullptr;
  QLineEdit *EditName = nullptr, *EditAmount = nullptr, *EditAcPayee = nullptr, *EditRemark = nullptr;
  QCheckBox* ChkRem = nullptr;
  QComboBox* cmbOutput = nullptr;  // "Screen", "PDF"
  QPushButton *btnPreview = nullptr, *btnDefault = nullptr;
  QLineEdit* PlaceBox(const std::string& key) const { return places_.at(key); }

  TCheque Cheque() const;
  TChequeSettings Settings() const;
  void ActPreviewExecute();
  void ActDefaultExecute();
  // The file the last preview left, if it printed.
  std::optional<std::filesystem::path> LastOutput;

  // Closing, however it closes, stores the places and the remark switch as the boxes hold them.
  void done(int result) override;

 private:
  void ShowSettings(const TChequeSettings& settings);
  std::string setupIni_;
  std::map<std::string, QLineEdit*> places_;
};

extern TFormChequePrinting* FormChequePrinting;
void RegisterChequePrintingRunner();

}  // namespace tarn
