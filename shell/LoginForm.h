#pragma once
// The login dialog of the start-up: a login identifier and a password checked
// against the users of the system file; the caller reads IsLoggedIn.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>

namespace tarn {

// A label that acts as a button: hand pointer over it, drawn lowered while pressed.
class TClickLabel : public QLabel {
  Q_OBJECT
 public:
  TClickLabel(const QString& text, QWidget* parent);
 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

class TFormLogin : public QDialog {
  Q_OBJECT
 public:
  explicit TFormLogin(QWidget* owner);

  // Shows the dialog modally; after a request to end the program it closes at once as cancelled.
  int ShowModal();
  // Checks what was typed; closes the dialog when it is right, else says why.
  void CheckLogin();

  bool IsLoggedIn = false;
  QLineEdit* EditUserID = nullptr;
  QLineEdit* EditPassword = nullptr;
  TClickLabel* lblLogin = nullptr;
  TClickLabel* lblClose = nullptr;
  QLabel* lblTitle = nullptr;
};

}  // namespace tarn
