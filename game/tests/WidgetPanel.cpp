// Draws one panel of the game's sprite widgets for a screenshot: an outlined title, three
// push buttons (up, hovered, pressed), a checked and an unchecked check box and a horizontal
// slider whose knob sits on step 3 of 6, over a plain backdrop. The layout is what
// vg_capture_check widget-panel expects.
//
//   vg_scenes --scene=widget-panel --frames=N --capture=NAME.png
//
// The window is closed after N frames and the program quits on that close request; the
// capture is taken of frame 30, into the user folder.

#include "SceneProgram.h"

#include "core/foundation/TColor.h"
#include "core/graphics/TDrawSpec.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/SpriteRadio.h"
#include "game/framework/widgets/SpriteScrollbar.h"
#include "game/framework/widgets/TextPackage.h"

#include <memory>
#include <vector>

namespace WidgetPanel {

using namespace Velt;

constexpr long kCaptureFrame = 30;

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

bool BuildPanel()
{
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
    panel.title->SetPlacement(kSceneWidth / 2, 90, 1, 1);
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

void DrawPanel()
{
    const TDrawSpec identity(TVec2(0, 0), 1.0f, 1.0f, 0);
    Panel& panel = *g_panel;
    panel.title->Draw(0, 0, 1.0f, 1.0f);
    for (const auto& button : panel.buttons) {
        button->Draw(identity);
    }
    panel.checked->Draw(identity);
    panel.unchecked->Draw(identity);
    panel.slider->Draw(identity);
}

void DropPanel()
{
    g_panel.reset();
}

SceneEntry Entry()
{
    SceneEntry entry{kCaptureFrame, {&BuildPanel, kBackdrop, &DrawPanel, nullptr, nullptr, &DropPanel}};
    return entry;
}

} // namespace WidgetPanel
