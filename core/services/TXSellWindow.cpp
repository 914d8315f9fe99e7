/*
 * Fills a cross-sell page from its XML file and opens the advertised links. Construction binds two
 * script globals to the window, and Init then takes the file path and the expand switch from the
 * style. When the script calls SetupXSell, the file is parsed into a temporary TXSellConfig, the
 * texts go into child windows and the addresses stay behind in m_gameLinks and m_siteLink.
 * LaunchGameLink reads just those stored addresses, so SetupXSell has to run first.
 */
#include "core/services/TXSellWindow.h"

#include "core/foundation/TPlatform.h"
#include "core/foundation/TPlatformNeighbours.h"
#include "core/foundation/TScriptFunctionBinder.h"
#include "core/ui/TText.h"
#include "core/ui/TWindowStyle.h"

#include <cmath>

namespace Velt {

namespace {

const char* const kDefaultConfigPath = "xsell/xsell.xml";

TScriptFunctionBinder* MainScriptBinder()
{
    TPlatform* platform = TPlatform::GetInstance();
    TWindowTreeOwner* windowManager = platform != nullptr ? platform->GetWindowManager() : nullptr;
    return windowManager != nullptr ? platform->GetNeighbours().GetMainScriptBinder(*windowManager) : nullptr;
}

TText* AsText(TWindow* window)
{
    return KindCast<TText>(window);
}

} // namespace

VG_DEFINE_FACTORY_CLASS(TXSellWindow, TWindow);

TXSellWindow::TXSellWindow() : TXSellWindow(MainScriptBinder())
{}

TXSellWindow::TXSellWindow(TScriptFunctionBinder* binder)
    : m_configPath(kDefaultConfigPath), m_alive(std::make_shared<const int>(0))
{
    BindScriptFunctions(binder);
}

TXSellWindow::~TXSellWindow() = default;

void TXSellWindow::BindScriptFunctions(TScriptFunctionBinder* binder)
{
    if (binder == nullptr) {
        return;
    }
    // The callbacks hold a bare this and may be called after the window is gone. The weak copy
    // expires when m_alive is destroyed with the window, so it is tested before this is touched.
    const std::weak_ptr<const int> alive = m_alive;
    binder->BindVoidFunction("SetupXSell", [this, alive] {
        if (!alive.expired()) {
            SetupXSell();
        }
    });
    binder->BindNumberFunction("LaunchGameLink", [this, alive](double number) {
        if (!alive.expired()) {
            LaunchGameLink(number);
        }
    });
}

void TXSellWindow::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    m_configPath = style.GetString("config", kDefaultConfigPath);
    m_autoExpand = style.GetBool("autoexpand", false);
}

TString TXSellWindow::GetLink(int number) const
{
    if (number == 0) {
        return m_siteLink;
    }
    if (number >= 1 && number <= TXSellConfig::kMaxGames) {
        return m_gameLinks[number - 1];
    }
    return TString();
}

void TXSellWindow::SetupXSell()
{
    // The old addresses go first, so a file that fails to load now leaves no link from an earlier
    // setup.
    for (TString& link : m_gameLinks) {
        link = TString();
    }
    m_siteLink = TString();
    TXSellConfig config;
    const bool loaded = config.LoadFile(m_configPath);
    int count = 0;
    if (loaded) {
        FillGames(config);
        count = int(config.GetGames().size());
        if (config.HasSiteLink()) {
            m_siteLink = config.GetSiteLink();
        } else {
            HideChild("gamesite");
        }
        if (config.HasCenterText()) {
            if (TText* text = AsText(FindChild("centertext1", -1))) {
                text->SetLabel(config.GetCenterText1());
            }
            if (TText* text = AsText(FindChild("centertext2", -1))) {
                text->SetLabel(config.GetCenterText2());
            }
        }
    }
    // With three games this hides 4 to 8; after a failed load count is 0 and all eight pairs go.
    // Number 8 is hidden every time, as a page holds at most seven games.
    for (int number = count + 1; number <= kLinkButtons; ++number) {
        HideChild(TString::Format("descrip%d", number));
        HideChild(TString::Format("xsellbutton%d", number));
    }
    std::vector<TString> centred;
    for (int number = 1; number <= TXSellConfig::kMaxGames; ++number) {
        centred.push_back(TString::Format("xsellbutton%d", number));
    }
    centred.insert(centred.end(), {"sitelogo", "morvanleylogo", "gamesite"});
    for (const TString& name : centred) {
        if (TWindow* window = FindChild(name, -1)) {
            CenterOnPosition(*window);
        }
    }
}

void TXSellWindow::FillGames(const TXSellConfig& config)
{
    int number = 1;
    for (const TXSellConfig::TGame& game : config.GetGames()) {
        if (TText* text = AsText(FindChild(TString::Format("descrip%d", number), -1))) {
            text->SetLabel(TXSellConfig::DescribeGame(game, number));
        }
        // Stays inside the array because the config keeps at most kMaxGames games. The link is
        // stored even when the description window is missing.
        m_gameLinks[number - 1] = game.link;
        ++number;
    }
}

void TXSellWindow::HideChild(const TString& name)
{
    if (TWindow* window = FindChild(name, -1)) {
        window->SetFlags(window->GetFlags() & ~std::uint32_t(kFlagVisible));
    }
}

// The script places each of these windows by where its centre should be: the window moves
// so that the top-left corner of its rectangle becomes its centre.
void TXSellWindow::CenterOnPosition(TWindow& window) const
{
    const TRect screen = window.GetScreenRect();
    TPoint topLeft(screen.left, screen.top);
    TPoint bottomRight(screen.right, screen.bottom);
    // Both corners are converted, so position and size are both in the parent's coordinates; a
    // window 60 by 20 at 100,40 there moves to 70,30.
    if (m_autoExpand && window.GetParent() != nullptr) {
        window.GetParent()->ScreenToLocal(topLeft);
        window.GetParent()->ScreenToLocal(bottomRight);
    }
    const int width = bottomRight.x - topLeft.x;
    const int height = bottomRight.y - topLeft.y;
    window.SetPosition(topLeft.x - width / 2, topLeft.y - height / 2);
}

void TXSellWindow::LaunchGameLink(double number)
{
    // Checked before the cast, since converting NaN or a double outside int's range is undefined.
    // The open range -1 to 8 fits the truncation: -0.5 becomes 0, the site link, and 7.9 becomes
    // game 7.
    if (!std::isfinite(number) || number <= -1.0 || number >= TXSellConfig::kMaxGames + 1.0) {
        return;
    }
    const int link = int(number); // toward zero
    if (TPlatform* platform = TPlatform::GetInstance()) {
        platform->OpenURL(GetLink(link));
    }
}

} // namespace Velt
