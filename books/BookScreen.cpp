#include "books/BookScreen.h"

#include <QAction>
#include <QDateEdit>
#include <QPushButton>

#include "framework/ScreenLayout.h"

namespace tarn {

QDateEdit* BookDateBox(QWidget* parent, const char* name) {
  auto* d = new QDateEdit(parent);
  d->setObjectName(name);
  d->setDisplayFormat("dd/MM/yyyy");
  d->setCalendarPopup(true);
  SetBoxChars(d, 0);
  return d;
}

QPushButton* BookRefreshButton(QWidget* parent, QAction* refresh) {
  auto* b = new QPushButton("&Refresh", parent);
  b->setAutoDefault(false);
  QObject::connect(b, &QPushButton::clicked, refresh, &QAction::trigger);
  return b;
}

}  // namespace tarn
