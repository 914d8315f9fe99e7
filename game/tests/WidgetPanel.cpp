// Draws one panel of the game's sprite widgets for a screenshot: an outlined title, three
// push buttons (up, hovered, pressed), a checked and an unchecked check box and a horizontal
// slider whose knob sits on step 3 of 6, over a plain backdrop. The layout is what
// vg_widget_panel_check expects.
//
//   vg_widget_panel --frames=N --capture=FILE.png
//
// The window is closed after N frames and the program quits on that close request; the
// capture is taken of frame 30 (a name without a prefix goes to the user folder).

#include "core/foundation/SettingsFile.h"
#include "core/foundation/TColor.h"
#include "core/foundation/TEvent.h"
#include "core/foundation/TPlatform.h"
#include "core/foundation/TRect.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TRenderer.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/SpriteRadio.h"
#include "game/framework/widgets/SpriteScrollbar.h"
#include "game/framework/widgets/TextPackage.h"
#include "platform/main/ProgramControl.h"
#include "platform/main/RunGame.h"
#include "platform/main/TRunSwitches.h"

#include <memory>
#include <string>
#include <vector>

using namespace Velt;

namespace {

constexpr long kCaptureFrame = 30;
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

// The backdrop and the title's colours; the checker looks for the same values.
const TColor kBackdrop(0.93f, 0.9f, 0.84f, 1.0f);
const TColor kTitleInk(0.16f, 0.45f, 0.55f, 1.0f);

struct Panel {
    std::shared_ptr<TextPackage> title;
    std::vector<std::shared_ptr<SpriteButton>> buttons;
    std::shared_ptr<SpriteRadio> checked;
    std::shared_ptr<SpriteRadio> unchecked;
    std::shared_ptr<SpriteScrollbar> slider;
};

std::unique_ptr<Panel> g_panel;
std::unique_ptr<TRunSwitches> g_switches;

std::shared_ptr<SpriteButton> MakeButton(float x, float y, const char* label, bool hovered, bool down)
{
    auto button = std::make_shared<SpriteButton>();
    button->SetSpriteOffset(TVec2(x, y));
    button->SetLabel(label);
    button->SetHovered(hovered);
    button->SetHoverState(down);
    return button;
}

std::shared_ptr<SpriteRadio> MakeCheckBox(float x, float y, const char* label, bool checked)
{
    auto box = std::make_shared<SpriteRadio>();
    box->SetSpriteOffset(TVec2(x, y));
    box->SetLabel(label);
    box->SetChecked(checked);
    return box;
}

bool Init(const char* /*commandLine*/)
{
    if (TPlatform* platform = TPlatform::GetInstance()) {
        platform->SetDisplayMode(kScreenWidth, kScreenHeight, false, false, 0);
    }
    g_panel = std::make_unique<Panel>();
    Panel& panel = *g_panel;
    panel.title = std::make_shared<TextPackage>();
    panel.title->SetText("Grooming Options");
    panel.title->SetFont("fonts/arial.mvec");
    panel.title->SetSize(48);
    panel.title->SetWidth(700);
    panel.title->SetColor(kTitleInk);
    panel.title->SetOutlineWidth(3);
    panel.title->SetOutlineColor(1, 1, 1, 1);
    panel.title->SetPlacement(kScreenWidth / 2, 90, 1, 1);
    panel.buttons.push_back(MakeButton(200, 230, "Wash", false, false));
    panel.buttons.push_back(MakeButton(400, 230, "Dry", true, false));
    panel.buttons.push_back(MakeButton(600, 230, "Brush", true, true));
    panel.checked = MakeCheckBox(120, 360, "Fluffy towels", true);
    panel.unchecked = MakeCheckBox(120, 420, "Extra bubbles", false);
    panel.slider = std::make_shared<SpriteScrollbar>();
    panel.slider->MakeHorizontal();
    panel.slider->SetRail(TVec2(400, 390), TVec2(720, 390));
    // 0.6 of the rail: step 3 of 6, the knob at 3/5 of the way.
    panel.slider->OnMouseDown(TVec2(592, 390));
    panel.slider->OnMouseUp();
    return true;
}

bool OnMessage(TEvent* event)
{
    if (event != nullptr && event->type == kEventClose) {
        if (TPlatform* platform = TPlatform::GetInstance()) {
            platform->PostQuit(0);
        }
    }
    return true;
}

void DrawPanel()
{
    TRenderer& renderer = *TRenderer::GetInstance();
    if (!renderer.BeginDraw()) {
        return;
    }
    renderer.ClearDepth(1.0f);
    renderer.FillRect(TRect(0, 0, kScreenWidth, kScreenHeight), kBackdrop, nullptr);
    if (renderer.Begin2d()) {
        const TDrawSpec identity(TVec2(0, 0), 1.0f, 1.0f, 0);
        Panel& panel = *g_panel;
        panel.title->Draw(0, 0, 1.0f, 1.0f);
        for (const auto& button : panel.buttons) {
            button->Draw(identity);
        }
        panel.checked->Draw(identity);
        panel.unchecked->Draw(identity);
        panel.slider->Draw(identity);
        renderer.End2d();
    }
    renderer.EndDraw(true);
}

void Draw()
{
    g_switches->BeforeDraw();
    if (g_panel != nullptr) {
        DrawPanel();
    }
    g_switches->AfterDraw();
}

void Update(float /*elapsedSeconds*/)
{
    g_switches->EndUpdate();
}

void Shutdown()
{
    g_switches->ReleaseCapture();
    g_panel.reset();
}


} // namespace

int main(int argc, char** argv)
{
    LoadSettingsXml();
    const std::string commandLine = JoinProgramArguments(argc, argv);
    g_switches = std::make_unique<TRunSwitches>(commandLine, kCaptureFrame);
    return RunGame(commandLine.c_str(), 0, &Init, &OnMessage, &Draw, &Update, &Shutdown, false);
}
