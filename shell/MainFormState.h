#pragma once
// What the main window shows, kept apart from its widgets: which actions and
// menus are visible, what the quick buttons run, the texts of the two status
// bars, the skins and the customer label. The rules that change it (tax mode,
// user rights, the open firm's menus) live here too, so they run and are tested
// without a window; the window only draws this state and is told when it moves.
#include <array>
#include <functional>
#include <map>
#include <string>

namespace tarn {

class TMainFormState {
 public:
  // Actions by name ("ActTra_OIS"). An action nobody has touched is visible and enabled.
  void SetActionVisible(const std::string& action, bool visible);
  bool ActionVisible(const std::string& action) const;
  void SetActionEnabled(const std::string& action, bool enabled);
  bool ActionEnabled(const std::string& action) const;
  void SetActionImage(const std::string& action, int imageIndex);
  int ActionImage(const std::string& action) const;  // -1 when never set

  // Menus (drop-downs) by their name ("Payment/Receipt", "Grey"); a menu keeps its
  // name when its caption changes. A menu nobody has touched is visible, except
  // "Payment/Receipt", which starts hidden.
  void SetMenuVisible(const std::string& menu, bool visible);
  bool MenuVisible(const std::string& menu) const;
  void SetMenuCaption(const std::string& menu, const std::string& caption);
  std::string MenuCaption(const std::string& menu) const;  // the name when never set

  // The action a quick button runs ("Payment (F7)" → "ActTra_Payment").
  void BindQuickButton(const std::string& button, const std::string& action);
  std::string QuickButtonAction(const std::string& button) const;

  // Firm status bar: 4 panels; lower status bar: 7 panels (index 0 is panel 1).
  std::array<std::string, 4> firmStatus;
  std::array<std::string, 7> userStatus;
  bool firmStatusVisible = true;

  std::string modeSkin;            // skin of the tax mode
  std::string lookAndFeelSkin;     // the user's own skin, when chosen
  std::string customerIDLabel;     // top right of the main panel
  std::string newsFile;            // shown in the news browser when not empty

  // Called after every change, so the window can redraw.
  std::function<void()> onChanged;
  void Changed() const;

  // Back to the state of a new main form.
  void Reset();

 private:
  struct TActionState {
    bool visible = true;
    bool enabled = true;
    int image = -1;
  };
  std::map<std::string, TActionState> actions_;
  std::map<std::string, bool> menus_;
  std::map<std::string, std::string> menuCaptions_;
  std::map<std::string, std::string> quickButtons_;
};

// The one main form of the program.
TMainFormState& MainFormState();

constexpr const char* kPaymentQuickButton = "Payment (F7)";

// Lower bar: user, program folder, version, today; panel 6 keeps the tax mode.
void ShowUserStatus();
// Firm bar: firm name, PAN, GSTIN and the year.
void ShowFirmStatus();
// Lower bar, panel 7: the firm number, with the data-freeze period when one is set.
void ShowFirmIDStatus();

// ActGSTMode / ActVATMode / ActNoneMode: mode "GST", "VAT" or "NONE" is
// written to Setup.ini, becomes TaxMode and gives the program its skin.
void ExecuteTaxModeAction(const std::string& mode);
// Image 8 on the action of the current mode, 73 on the other two.
void SetTaxModeImages();

// Which actions the logged-in user sees; run once after the login.
void ApplyUserActionRights();
// Which actions and menus the open firm and year get.
void ApplyFirmMenus();
// The payment and receipt entries for a year starting in fromYear, with the
// firm's answer to the "Payment/Receipt Entry Style ?" question.
void ApplyPayRecMenus(int fromYear, const std::string& entryStyle);

// Makes the forms' redraws (framework/MainWindowHooks.h) reach this state: the
// firm's menus and the user and firm status bars.
void InstallMainWindowRedraws();

}  // namespace tarn
