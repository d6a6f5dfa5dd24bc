#pragma once
// "B Register (Detail)" and "B Register (Summary)": the stock of the five rice
// groups over a period, a row per purchase, milling and sale line or per day,
// each row opening at the previous row's closing; and from it the yield
// statement, with or without the unaccounted milling.
#include <QCheckBox>
#include <QLineEdit>

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "industry/RiceMill.h"
#include "industry/RiceScreens.h"

namespace tarn {

class TFormRM_BRegister : public TRiceReportScreen {
  Q_OBJECT
 public:
  // mode "D": a row per line; any other: a row per day. today: the month the period starts on.
  TFormRM_BRegister(QWidget* owner, const std::string& mode, const QDate& today = QDate::currentDate());

  QAction *ActYield1 = nullptr, *ActYield2 = nullptr, *ActExport = nullptr;
  QPushButton *btnYield1 = nullptr, *btnYield2 = nullptr, *btnExport = nullptr;
  std::array<QCheckBox*, kRiceGroups> ChkGroup{};  // "Paddy", "Rice", "Broken", "Bran", "Param"
  TRiceGrid List;
  std::vector<TBRegisterRow> Rows;
  // The figures of the last yield run, read by the yield statement.
  TYieldStatement YieldFigures;
  std::filesystem::path LastExport;

  bool Detail() const { return detail_; }
  // The yield statement of the rows; "No Records" when there are none.
  void ShowYield(bool withUnaccounted);

 protected:
  void Build(const QDate& from, const QDate& to) override;

 private:
  bool detail_;
};

class TFormRM_Yield : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  // Shows the register's yield figures; withUnaccounted: the U/M row shows.
  TFormRM_Yield(TFormRM_BRegister* owner, bool withUnaccounted);
  // The box of a figure: "Opening Stock", ..., "Milling of Paddy" of paddy, or a
  // product's ("Rice", "Yield (%)").
  QLineEdit* Box(const std::string& name) const;

 private:
  std::vector<std::pair<std::string, QLineEdit*>> boxes_;
};

extern TFormRM_BRegister* FormRM_BRegister;
extern TFormRM_Yield* FormRM_Yield;

}  // namespace tarn
