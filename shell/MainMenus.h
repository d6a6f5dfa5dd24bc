#pragma once
// The main window's menu bar and quick buttons, built from the action table.
// Every entry runs its action through RunMainAction; what is shown follows
// MainFormState() on Refresh(). The menus remember what the user clicked last,
// so that after a form closes they can be dropped down again where the user
// left them (installed as the menu reopener of ReopenActionMenus).
#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <map>
#include <string>
#include <vector>

#include "shell/MainActions.h"

class QMainWindow;
class QMenuBar;
class QWidget;

namespace tarn {

// "Bac&kup/Restore" → "Backup/Restore", "Profit && Loss" → "Profit & Loss".
std::string PlainCaption(const std::string& caption);

class TMainMenus : public QObject {
  Q_OBJECT
 public:
  // Builds the menu bar on the window, gives the window the actions that no
  // menu holds (their keys work on the whole window), draws the current state
  // and installs the menu reopener.
  explicit TMainMenus(QMainWindow* window);
  ~TMainMenus() override;

  QMenuBar* MenuBar() const { return menuBar_; }
  QAction* Action(const std::string& name) const;  // nullptr for an unknown name
  // A menu by its name, the caption without "&": "Transaction", "Payment/Receipt", "Havala".
  QMenu* Menu(const std::string& name) const;
  // 1: a top-level menu that is dropped down again; 2: such a sub-menu; 0: others.
  static int MenuTag(const QMenu* menu);

  // Visibility, enabled state and captions from MainFormState(); the keys that
  // two actions share go to the visible one.
  void Refresh();

  // The column of quick buttons on the right of the window (199 pixels wide).
  QWidget* BuildQuickButtons(QWidget* parent);
  QAbstractButton* QuickButton(const std::string& caption) const;

  // The click memory: the last tag-1 top-level menu, the last tag-2 sub-menu
  // and the last entry or quick button clicked. Kept for the life of the window.
  QMenu* LastTopMenu() const { return lastTopMenu_; }
  QMenu* LastSubMenu() const { return lastSubMenu_; }
  QAction* LastButton() const { return lastAction_; }
  QAbstractButton* LastQuickButton() const { return lastQuickButton_; }

  // Drops a top-level menu down for the user, as the first activation does,
  // without remembering it: only a menu the user opened is dropped down again.
  void DropDown(QMenu* menu);

  // Drops down again, each only when remembered, the last top-level menu, the
  // last sub-menu (under its own entry) and the last button. The installed
  // reopener runs this on the next turn of the event loop.
  void Reopen();

 private:
  struct TMenuNode {
    QMenu* menu = nullptr;
    QMenu* parent = nullptr;  // nullptr for a top-level menu
    std::string caption;      // as built, with "&"
  };
  struct TQuickButton {
    QAbstractButton* button = nullptr;
    std::string action;  // empty: asks MainFormState() each time (the payment button)
    std::string caption;
  };

  QMenu* MenuFor(const std::string& top, const std::string& sub);
  QMenu* AddMenu(QMenu* parent, const std::string& caption);
  QAction* ActionFor(const TMainActionDef& def);
  std::string QuickAction(const TQuickButton& quick) const;
  bool OpenPathTo(QMenu* menu, QAction* target);
  void ApplyShortcuts();

  QMainWindow* window_;
  QMenuBar* menuBar_;
  std::map<std::string, TMenuNode> menus_;  // by plain name
  std::map<std::string, QAction*> actions_;
  std::map<std::string, std::string> flexCaptions_;  // action → plain caption in "Flexible Reports"
  std::vector<TQuickButton> quickButtons_;
  QPointer<QMenu> unremembered_;  // dropped down by the program, not by the user
  QPointer<QMenu> lastTopMenu_;
  QPointer<QMenu> lastSubMenu_;
  QPointer<QAction> lastAction_;
  QPointer<QAbstractButton> lastQuickButton_;
};

}  // namespace tarn
