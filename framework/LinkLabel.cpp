/*
 * Keeps a label's colour, cursor and frame in step with the mouse and the enabled state, and
 * reports a completed left click through clicked().
 */
#include "framework/LinkLabel.h"

#include <QMouseEvent>

namespace tarn {

TLinkLabel::TLinkLabel(const QString& text, QWidget* parent, QColor hover, QColor normal)
    : QLabel(text, parent), hover_(std::move(hover)), normal_(std::move(normal)) {
  Paint(normal_);
}

void TLinkLabel::Paint(const QColor& color) {
  // A disabled link greys as labels do.
  setStyleSheet(isEnabled() ? QString("color: %1;").arg(color.name()) : QString());
}

void TLinkLabel::enterEvent(QEnterEvent* event) {
  over_ = true;
  if (isEnabled()) {
    setCursor(Qt::PointingHandCursor);
    Paint(hover_);
  }
  QLabel::enterEvent(event);
}

void TLinkLabel::leaveEvent(QEvent* event) {
  over_ = false;
  unsetCursor();
  Paint(normal_);
  setFrameShadow(QFrame::Plain);
  QLabel::leaveEvent(event);
}

void TLinkLabel::mousePressEvent(QMouseEvent* event) {
  // Drawn lowered while pressed.
  if (isEnabled()) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
  }
  QLabel::mousePressEvent(event);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  setFrameShape(QFrame::NoFrame);
  QLabel::mouseReleaseEvent(event);
  // Letting go outside the label gives no click, so a press can be dragged off to cancel it. The
  // signal goes out last, after the frame is reset and QLabel has had the event.
  if (isEnabled() && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

void TLinkLabel::changeEvent(QEvent* event) {
  // over_ is tracked while disabled too, so a link enabled under a resting mouse takes its hover
  // colour at once.
  if (event->type() == QEvent::EnabledChange) Paint(over_ ? hover_ : normal_);
  QLabel::changeEvent(event);
}

}  // namespace tarn
