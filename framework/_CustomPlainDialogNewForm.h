#pragma once
// The base of every dialog and report screen that is not a master or a
// voucher: one keyboard behaviour, a close button, the calculator key.
#include <QAction>
#include <QDialog>
#include <QFrame>
#include <QPushButton>

#include "framework/FormKeys.h"

class QComboBox;

namespace tarn {

class T_FormCustomPlainDialogNew : public QDialog {
  Q_OBJECT
 public:
  explicit T_FormCustomPlainDialogNew(QWidget* owner = nullptr);
  ~T_FormCustomPlainDialogNew() override;

  // Shows the dialog modally; after a request to end the program it closes at once as cancelled.
  int ShowModal();

  QFrame* cxGroupBox1 = nullptr;  // the derived form's controls
  QFrame* cxGroupBox2 = nullptr;  // bottom bar
  QPushButton* btnClose = nullptr;
  QAction* ActClose = nullptr;
  QAction* ActCalc = nullptr;

  // Key preview: off while a list is dropped down.
  void SetKeyPreview(bool on) { keyPreview_->SetEnabled(on); }
  bool KeyPreview() const { return keyPreview_->Enabled(); }

 protected:
  // Sees every key before the focused control; true when consumed. Derived
  // forms call the base from theirs.
  virtual bool FormKeyDown(QKeyEvent* key);
  virtual void ActCloseExecute();
  virtual void ActCalcExecute();
  // An action of the derived form with its button on the bottom bar, before
  // Close; an "&" in the text gives the button its Alt key.
  QAction* AddBarAction(const QString& text, const char* buttonName, QPushButton*& button);
  // The same with the button made in panel, for the form to place.
  QAction* AddPanelAction(QWidget* panel, const QString& text, const char* buttonName, QPushButton*& button);
  // Shared handlers for the derived form's controls.
  void _CmbBox_OnEnter(QComboBox* combo) { DropDownOnEnter(combo); }
  void _Edit_KeyPress(QLineEdit* edit) { BindDetailEntryField(edit); }

  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  TKeyPreview* keyPreview_ = nullptr;
};

}  // namespace tarn
