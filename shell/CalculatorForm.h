#pragma once
// "Tarn Calculator": the keypad, the display above it and the tape beside it.
// The form sees every key first; Esc puts the shown result on the clipboard
// and closes. The tape is read when the form opens and written when it closes.
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

#include <map>

#include "shell/Calculator.h"

namespace tarn {

class TFormCalculator : public QDialog {
  Q_OBJECT
 public:
  explicit TFormCalculator(QWidget* owner);

  // Sends one key character to the calculator, as a button or the keyboard does.
  void ProcessCalcKey(char k);

  const TCalculator& Calculator() const { return calc_; }
  QPushButton* Button(char k) const;

  QLabel* lblDisplay = nullptr;
  QLabel* lblHint = nullptr;
  QTableView* GridTape = nullptr;
  QStandardItemModel tblTape;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void done(int result) override;

 private:
  bool FormKeyDown(QKeyEvent* key);
  void FlashCalcButton(char k);
  void ShowCalcEntry();
  void ShowTape();

  TCalculator calc_;
  std::map<char, QPushButton*> buttons_;
};

}  // namespace tarn
