#pragma once
// A text that acts as a link: the hand pointer and its hover colour while the
// mouse is over it, its own colour otherwise, clicked() on a click. The hint
// may carry the address it stands for.
#include <QColor>
#include <QLabel>

namespace tarn {

class TLinkLabel : public QLabel {
  Q_OBJECT
 public:
  TLinkLabel(const QString& text, QWidget* parent, QColor hover, QColor normal);

 signals:
  void clicked();

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void Paint(const QColor& color);
  QColor hover_, normal_;
  bool over_ = false;
};

}  // namespace tarn
