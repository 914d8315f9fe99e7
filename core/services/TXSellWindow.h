#pragma once

#include "core/services/TXSellConfig.h"
#include "core/ui/TWindow.h"

namespace Velt {

class TScriptFunctionBinder;

// The cross-sell page: a window whose page script lays out description texts
// ("descrip1".."descrip8"), link buttons ("xsellbutton1".."xsellbutton8"), the site button
// "gamesite", the centre texts and the logos; "SetupXSell" fills them from the page file
// (style key "config", default "xsell/xsell.xml") and centres the buttons and logos on
// where the script put them, and "LaunchGameLink" opens an advertised link in the browser
// through the platform facade (http and https addresses only).
//
// Creating one binds the Lua globals "SetupXSell" and "LaunchGameLink" to it in the main
// script (a later cross-sell window takes them over); once the window is gone they do
// nothing. Missing child windows are skipped; a missing or damaged
// page file hides every description and button. Main thread only.
class TXSellWindow : public TWindow {
public:
    VG_DECLARE_FACTORY_CLASS(TXSellWindow);

    static constexpr int kLinkButtons = 8;

    // Binds the two globals through the main script's binder, when there is one.
    TXSellWindow();
    // Binds them through the given binder instead (null: none).
    explicit TXSellWindow(TScriptFunctionBinder* binder);
    ~TXSellWindow() override;

    // Also reads "config" and "autoexpand".
    void Init(TWindowStyle& style) override;

    void SetupXSell();
    // 0 opens the site link, 1 to 7 that game's link; other numbers (and NaN) do nothing.
    void LaunchGameLink(double number);

    const TString& GetConfigPath() const { return m_configPath; }
    bool IsAutoExpand() const { return m_autoExpand; }
    // 0: the site link; 1 to 7 the games'; empty otherwise.
    TString GetLink(int number) const;

private:
    void BindScriptFunctions(TScriptFunctionBinder* binder);
    void FillGames(const TXSellConfig& config);
    void HideChild(const TString& name);
    void CenterOnPosition(TWindow& window) const;

    TString m_gameLinks[TXSellConfig::kMaxGames];
    TString m_siteLink;
    TString m_configPath;
    bool m_autoExpand = false;
    std::shared_ptr<const int> m_alive;
};

} // namespace Velt
