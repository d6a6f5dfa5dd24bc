#pragma once
// The market fee's dated rates, one list for every firm of the installation
// (the system file): each row the first day from which its rate applies,
// typed in place in a grid, each row written as the grid posts it.
#include <memory>

#include "framework/LineGrid.h"
#include "framework/_CustomDetailNewForm.h"
#include "framework/_CustomPlainDialogNewForm.h"
#include "platform/Query.h"

namespace tarn {

class TFormMarketFee : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  // rates: the connection of mst_MarketFee (the system file when not given).
  explicit TFormMarketFee(QWidget* owner = nullptr, TConnection* rates = nullptr);
  ~TFormMarketFee() override;

  TQuery qMain;
  TLineGrid* cxGrid1 = nullptr;
  // Every way out keeps a rate still being typed.
  void done(int result) override;

 protected:
  bool FormKeyDown(QKeyEvent* key) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::unique_ptr<TEditableDataSetModel> model_;
};

extern TFormMarketFee* FormMarketFee;

}  // namespace tarn
