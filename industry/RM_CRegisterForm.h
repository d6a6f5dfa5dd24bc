#pragma once
// "C Register": the stock of each rice group day by day on a tab of its own:
// the purchases by the seller's state (and, for paddy, by farmer or dealer),
// the milling or the production, the sales, and the running stock.
#include <QTabWidget>

#include <array>
#include <memory>

#include "industry/RiceMill.h"
#include "industry/RiceScreens.h"

namespace tarn {

class TFormRM_CRegister : public TRiceReportScreen {
  Q_OBJECT
 public:
  // today: the month the period starts on.
  explicit TFormRM_CRegister(QWidget* owner = nullptr, const QDate& today = QDate::currentDate());

  QTabWidget* cxPageControl = nullptr;  // "Paddy", "Rice", "Broken", "Bran", "Param"
  std::array<std::unique_ptr<TRiceGrid>, kRiceGroups> Tabs;
  std::array<std::vector<TCRegisterRow>, kRiceGroups> Days;

 protected:
  void Build(const QDate& from, const QDate& to) override;
};

extern TFormRM_CRegister* FormRM_CRegister;

}  // namespace tarn
