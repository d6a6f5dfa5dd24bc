#pragma once
// The grey cloth received from a party on the party's challan: one line per
// quality with its lot, mark, takas and meters, a line's takas one by one
// when it keeps them. A line the firm has issued back is frozen.
#include "industry/GreyChallanForm.h"

namespace tarn {

class TFormGreyReceived : public TFormGreyChallan {
  Q_OBJECT
 public:
  // recordID > 0: opened on that challan (allowEdit: it may be changed).
  explicit TFormGreyReceived(QWidget* owner = nullptr, int recordID = 0, bool allowEdit = false);

  // The current line's takas in their dialog (a line that keeps them and is not issued).
  void OpenTakaDetail();

 protected:
  void TakasChanged() override;
  void qDetailNewRecord() override;
  void LinesEntered() override;
  void LineCellLeft(const std::string& field) override;
  bool RowIssued(int row) const override;
  void actEditExecute() override;
  void AskBeforeDelete() override;
  void qMainBeforeDelete() override;

 private:
  bool LineIssued();
};

extern TFormGreyReceived* FormGreyReceived;

}  // namespace tarn
