#pragma once
// The market fee's dated rates, one list for every firm of the installation
// (the system file): each row the first day from which its rate applies,
// typed in place in a grid, each row written as the grid posts it.
#include "masters/DatedRowsDialog.h"
#include "platform/Query.h"

namespace tarn {

class TFormMarketFee : public TDatedRowsDialog {
  Q_OBJECT
 public:
  // rates: the connection of mst_MarketFee (the system file when not given).
  explicit TFormMarketFee(QWidget* owner = nullptr, TConnection* rates = nullptr);

  TQuery qMain;
};

extern TFormMarketFee* FormMarketFee;

}  // namespace tarn
