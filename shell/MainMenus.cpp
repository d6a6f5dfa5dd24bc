#include "shell/MainMenus.h"

#include <algorithm>

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <set>

#include "shell/MainFormState.h"

namespace tarn {

namespace {

constexpr const char* kTopMenus[] = {"&Master", "&Transaction", "&Report", "Flexible Reports", "&GST",
                                     "Ret&urns", "T&ools", "&Settings", "Download", "&Help"};
// Menus the user gets back after a form closes.
const std::set<std::string> kTag1Menus = {"&Master", "&Transaction", "&Report", "T&ools", "&Settings", "Download"};
const std::set<std::string> kTag2Menus = {"Bac&kup/Restore"};

// Built, but never shown.
const std::set<std::string> kHiddenMenus = {"TDS", "Application Theme"};
const std::set<std::string> kHiddenActions = {"ActFlex_Issue", "ActFlex_Receive", "ActFile_Close"};

constexpr const char* kFlexMenu = "Flexible Reports";
// MainFormState shows or hides single flexible-report entries under these names.
constexpr const char* kFlexEntryPrefix = "Flex: ";

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

std::string PlainCaption(const std::string& caption) {
  std::string plain;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&') {
      if (i + 1 < caption.size() && caption[i + 1] == '&') {
        plain += '&';
        ++i;
      }
      continue;
    }
    plain += caption[i];
  }
  return plain;
}

TMainMenus::TMainMenus(QMainWindow* window) : QObject(window), window_(window), menuBar_(window->menuBar()) {
  menuBar_->setObjectName("dxBarManager_IT");
  for (const char* top : kTopMenus) AddMenu(nullptr, top);
  for (const TMainActionDef& def : MainActionTable()) {
    QAction* action = ActionFor(def);
    if (*def.menu == '\0') {
      window_->addAction(action);  // keys and buttons only
      continue;
    }
    QMenu* menu = MenuFor(def.menu, def.subMenu);
    menu->addAction(action);
    if (std::string(def.menu) == kFlexMenu) flexCaptions_[def.name] = PlainCaption(def.caption);
  }
  // The skin gallery: its skins come with the look-and-feel, the entry is never shown.
  AddMenu(Menu("Settings"), "Application Theme");

  // The click memory. A menu is remembered when the user drops it down, by
  // mouse or by its key; an entry when it runs from the menu bar.
  for (auto& [name, node] : menus_) {
    QMenu* menu = node.menu;
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
      if (menu == unremembered_) {
        unremembered_ = nullptr;
        return;
      }
      const int tag = MenuTag(menu);
      if (tag == 1) lastTopMenu_ = menu;
      if (tag == 2) lastSubMenu_ = menu;
    });
  }
  connect(menuBar_, &QMenuBar::triggered, this, [this](QAction* action) {
    if (action->menu()) return;
    lastAction_ = action;
    lastQuickButton_ = nullptr;
  });

  Refresh();
  // Later, not inside the click: the menu that ran the action is still
  // finishing that click and would close what opens now.
  SetMenuReopener([this] { QTimer::singleShot(0, this, &TMainMenus::Reopen); });
}

TMainMenus::~TMainMenus() { SetMenuReopener(nullptr); }

QMenu* TMainMenus::AddMenu(QMenu* parent, const std::string& caption) {
  const std::string name = PlainCaption(caption);
  QMenu* menu = parent ? parent->addMenu(Q(caption)) : menuBar_->addMenu(Q(caption));
  menu->setObjectName(Q(name));
  menu->menuAction()->setObjectName(Q("Menu:" + name));
  int tag = 0;
  if (!parent && kTag1Menus.contains(caption)) tag = 1;
  if (parent && kTag2Menus.contains(caption)) tag = 2;
  menu->setProperty("tag", tag);
  menus_[name] = TMenuNode{menu, parent, caption};
  return menu;
}

QMenu* TMainMenus::MenuFor(const std::string& top, const std::string& sub) {
  QMenu* menu = Menu(PlainCaption(top));
  std::string rest = sub;
  // "Financial Report > Havala": one level per part.
  while (!rest.empty()) {
    const auto sep = rest.find(" > ");
    const std::string level = rest.substr(0, sep);
    rest = sep == std::string::npos ? std::string() : rest.substr(sep + 3);
    QMenu* child = Menu(PlainCaption(level));
    menu = child ? child : AddMenu(menu, level);
  }
  return menu;
}

QAction* TMainMenus::ActionFor(const TMainActionDef& def) {
  auto it = actions_.find(def.name);
  if (it != actions_.end()) return it->second;  // one action linked twice
  auto* action = new QAction(Q(def.caption), window_);
  action->setObjectName(def.name);
  action->setShortcut(QKeySequence(QString::fromLatin1(def.key)));
  // Key and menu both reach the action; it only stands in the window's menus.
  action->setShortcutContext(Qt::WindowShortcut);
  const std::string name = def.name;
  connect(action, &QAction::triggered, this, [name] { RunMainAction(name); });
  actions_[def.name] = action;
  return action;
}

QAction* TMainMenus::Action(const std::string& name) const {
  auto it = actions_.find(name);
  return it == actions_.end() ? nullptr : it->second;
}

QMenu* TMainMenus::Menu(const std::string& name) const {
  auto it = menus_.find(name);
  return it == menus_.end() ? nullptr : it->second.menu;
}

int TMainMenus::MenuTag(const QMenu* menu) { return menu ? menu->property("tag").toInt() : 0; }

void TMainMenus::Refresh() {
  const TMainFormState& state = MainFormState();
  for (auto& [name, action] : actions_) {
    bool visible = state.ActionVisible(name) && !kHiddenActions.contains(name);
    auto flex = flexCaptions_.find(name);
    if (flex != flexCaptions_.end()) visible = visible && state.MenuVisible(kFlexEntryPrefix + flex->second);
    action->setVisible(visible);
    action->setEnabled(state.ActionEnabled(name));
  }
  for (auto& [name, node] : menus_) {
    node.menu->menuAction()->setVisible(state.MenuVisible(name) && !kHiddenMenus.contains(name));
    const std::string caption = state.MenuCaption(name);
    node.menu->setTitle(Q(caption == name ? node.caption : caption));
  }
  ApplyShortcuts();
  for (const TQuickButton& quick : quickButtons_) {
    const std::string action = QuickAction(quick);
    quick.button->setVisible(state.ActionVisible(action));
    quick.button->setEnabled(state.ActionEnabled(action));
  }
}

void TMainMenus::ApplyShortcuts() {
  // An entry is seen when it and every menu above it are shown.
  auto seen = [this](QAction* action) {
    if (!action->isVisible()) return false;
    const auto holders = action->associatedObjects();
    if (holders.isEmpty()) return true;
    for (QObject* holder : holders) {
      if (holder == window_) return true;
      auto* menu = qobject_cast<QMenu*>(holder);
      bool shown = menu != nullptr;
      for (QMenu* m = menu; m && shown; m = qobject_cast<QMenu*>(m->menuAction()->associatedObjects().value(0)))
        shown = m->menuAction()->isVisible();
      if (shown) return true;
    }
    return false;
  };
  // Table order is menu order: of the actions sharing a key, the first seen
  // one gets it; when none is seen, the first keeps it (a hidden action does
  // not run from its key anyway).
  std::map<std::string, std::vector<QAction*>> byKey;
  std::set<std::string> done;
  for (const TMainActionDef& def : MainActionTable()) {
    if (*def.key == '\0' || !done.insert(def.name).second) continue;
    byKey[def.key].push_back(actions_.at(def.name));
  }
  for (auto& [key, holders] : byKey) {
    // An entry whose caption names the key ("Saved Documents (F9)") holds it:
    // the screen shows each key on one entry only, the one it runs.
    std::stable_partition(holders.begin(), holders.end(), [&key](QAction* a) {
      return a->text().contains(Q("(" + key + ")"));
    });
    QAction* owner = holders.front();
    for (QAction* a : holders)
      if (seen(a)) {
        owner = a;
        break;
      }
    for (QAction* a : holders) a->setShortcut(a == owner ? QKeySequence(Q(key)) : QKeySequence());
  }
}

std::string TMainMenus::QuickAction(const TQuickButton& quick) const {
  return quick.action.empty() ? MainFormState().QuickButtonAction(quick.caption) : quick.action;
}

QWidget* TMainMenus::BuildQuickButtons(QWidget* parent) {
  auto* column = new QWidget(parent);
  column->setObjectName("QuickButtons");
  column->setFixedWidth(199);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(2, 2, 2, 2);
  struct TRow {
    const char* caption;
    const char* action;  // "" for the payment button
  };
  const TRow rows[] = {{"Firm Master (F2)", "ActMas_Firm"},
                       {"Account Master (F3)", "ActMas_Party"},
                       {"&Change Firm/Year (F4)", "ActFile_Open"},
                       {"Sale (F5)", "ActTra_Sale"},
                       {"Purchase (F6)", "ActTra_Purchase"},
                       {kPaymentQuickButton, ""},
                       {"New Transaction (Ins)", "Action1"},
                       {"Saved Documents (F9)", "ActTools_Documents"},
                       {"Mail To Us (F10)", "ActHelp_Mail"},
                       {"Mail To Client", "ActHelp_ClientMail"},
                       {"General Setting", "ActSet_GeneralSetting"}};
  quickButtons_.clear();
  for (const TRow& row : rows) {
    auto* button = new QPushButton(Q(row.caption), column);
    // The buttons leave the keys to the actions; Tab does not stop on them.
    button->setFocusPolicy(Qt::ClickFocus);
    button->setObjectName(Q(std::string("Quick:") + (*row.action ? row.action : "Payment")));
    layout->addWidget(button);
    quickButtons_.push_back(TQuickButton{button, row.action, row.caption});
    const std::size_t index = quickButtons_.size() - 1;
    connect(button, &QPushButton::clicked, this, [this, index] {
      const TQuickButton& quick = quickButtons_[index];
      lastQuickButton_ = quick.button;
      lastAction_ = nullptr;
      RunMainAction(QuickAction(quick));
    });
  }
  layout->addStretch(1);
  Refresh();
  return column;
}

QAbstractButton* TMainMenus::QuickButton(const std::string& caption) const {
  for (const TQuickButton& quick : quickButtons_)
    if (quick.caption == caption) return quick.button;
  return nullptr;
}

bool TMainMenus::OpenPathTo(QMenu* menu, QAction* target) {
  for (QAction* entry : menu->actions()) {
    if (!entry->isVisible()) continue;
    if (entry == target) {
      menu->setActiveAction(entry);
      return true;
    }
    QMenu* sub = entry->menu();
    if (!sub) continue;
    // Only down the branch that holds the target.
    std::vector<QMenu*> stack{sub};
    bool holds = false;
    while (!stack.empty() && !holds) {
      QMenu* m = stack.back();
      stack.pop_back();
      for (QAction* a : m->actions()) {
        if (a == target) holds = true;
        if (a->menu()) stack.push_back(a->menu());
      }
    }
    if (!holds) continue;
    if (!sub->isVisible()) menu->setActiveAction(entry);  // drops the sub-menu down
    if (!sub->isVisible()) return false;
    return OpenPathTo(sub, target);
  }
  return false;
}

void TMainMenus::DropDown(QMenu* menu) {
  if (!menu) return;
  unremembered_ = menu;
  menuBar_->setActiveAction(menu->menuAction());
  if (!menu->isVisible()) unremembered_ = nullptr;  // it did not drop down: the next showing is the user's
}

void TMainMenus::Reopen() {
  if (lastTopMenu_ && lastTopMenu_->menuAction()->isVisible()) {
    // Under its own entry of the menu bar, as a click would open it.
    menuBar_->setActiveAction(lastTopMenu_->menuAction());
  }
  if (lastSubMenu_ && lastSubMenu_->menuAction()->isVisible()) {
    auto it = menus_.find(lastSubMenu_->objectName().toStdString());
    QMenu* parent = it == menus_.end() ? nullptr : it->second.parent;
    // A sub-menu drops down from its entry, so only when its menu is open.
    if (parent && parent->isVisible() && !lastSubMenu_->isVisible()) parent->setActiveAction(lastSubMenu_->menuAction());
  }
  if (lastAction_) {
    for (QMenu* open : {lastSubMenu_.data(), lastTopMenu_.data()})
      if (open && open->isVisible() && OpenPathTo(open, lastAction_)) break;
  } else if (lastQuickButton_ && lastQuickButton_->isVisible()) {
    lastQuickButton_->setFocus(Qt::OtherFocusReason);
  }
}

}  // namespace tarn
