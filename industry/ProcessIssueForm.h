#pragma once
// Cloth issued to a process house: the party, the process (which numbers the
// challan in its own series), the date, a broker when the process asks for
// one, and a line per quality with its takas typed one by one when the
// process keeps them. What comes back is written onto the issued lines by the
// receive challans; a line with receipts is frozen, and so are the challan's
// party and the challan itself. The opening challans ("O") are those still
// pending from the previous year, in a series of their own, dated before the
// open year, and rebuilt from the previous year's file on request.
#include "framework/_CustomPlainDialogNewForm.h"
#include "industry/GreyTakaForm.h"
#include "industry/ProcessChallanForm.h"

namespace tarn {

class TFormProcessIssue : public TFormProcessChallan {
  Q_OBJECT
 public:
  // tag: empty for the year's challans, "O" for the opening ones; recordID > 0:
  // opened on that challan (allowEdit: it may be changed).
  explicit TFormProcessIssue(QWidget* owner = nullptr, const std::string& tag = "", int recordID = 0,
                             bool allowEdit = false);

  const std::string ChallanTag;
  bool Opening() const { return ChallanTag == kOpeningTag; }
  std::string LastLotNo;  // the lot of the taka row posted last, offered to the next
  QAction *ActSaveNPrint = nullptr, *ActPickup = nullptr;
  QPushButton *btnSaveNPrint = nullptr, *btnPickup = nullptr;

  // The current line's takas in their dialog (a line with nothing received).
  void OpenTakaDetail();
  // The challan of the list's row through the challan printing dialog.
  void PrintChallan(long long mainID);
  // "Pickup Pending From Previous Year".
  void Pickup();

 protected:
  bool DateAllowed(const QDate& date) const override;
  QDate NewChallanDate() const override;
  void RefreshList() override;
  bool LineTypable(int column) const override;
  void ProcessChanged() override;
  void ProcessOptionsApplied() override;
  void TakasChanged() override;
  void qDetailNewRecord() override;
  void LinesEntered() override;
  void LineCellLeft(const std::string& field) override;
  bool RowIssued(int row) const override;
  void actEditExecute() override;
  void actSaveExecute() override;
  void AskBeforeDelete() override;
  void qMainBeforePost() override;
  void qMainAfterPost() override;
  void qMainBeforeDelete() override;

 private:
  bool LineReceived();
  long long lastPostedID_ = 0, lastSaved_ = 0, savedProcess_ = 0;
};

// The takas of one issued line: by number, or by lot, box and cheese for a
// process that weighs them; their meters (or weights) summed under the column.
class TFormProcessIssueTaka : public TFormGreyTaka {
  Q_OBJECT
 public:
  TFormProcessIssueTaka(QWidget* owner, TDataSet& rows, const TProcessOptions& process);
};

extern TFormProcessIssue* FormProcessIssue;

}  // namespace tarn
