#pragma once
// "AMC Purchase Statement": for a month of the open year, day by day, the
// paddy bought from the market and directly, the market fee due on it at the
// rate of the day, and the general payments, with their sums.
#include <QComboBox>

#include <filesystem>

#include "industry/RiceMill.h"
#include "industry/RiceScreens.h"

namespace tarn {

class TFormRM_AMCPurchase : public TRiceReportScreen {
  Q_OBJECT
 public:
  // today: the month the statement opens on.
  explicit TFormRM_AMCPurchase(QWidget* owner = nullptr, const QDate& today = QDate::currentDate());

  QComboBox* CmbMonth = nullptr;
  QAction *ActPreview = nullptr, *ActExport = nullptr;
  QPushButton *btnPreview = nullptr, *btnExport = nullptr;
  TRiceGrid List;
  std::vector<TAMCDay> Days;
  std::filesystem::path LastExport;

 protected:
  void Build(const QDate& from, const QDate& to) override;
  QWidget* PeriodBox() const override { return CmbMonth; }
};

extern TFormRM_AMCPurchase* FormRM_AMCPurchase;

}  // namespace tarn
