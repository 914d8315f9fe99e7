#include "demo/DemoDialog.h"

#include "core/foundation/TEvent.h"
#include "core/graphics/TRenderer.h"
#include "core/ui/TWindowManager.h"

namespace Velt {

namespace {

const TColor kPanel(0.98f, 0.95f, 0.90f, 1.0f);
const TColor kOutline(0.20f, 0.17f, 0.25f, 1.0f);
const int kOutlineWidth = 4;

} // namespace

DemoDialog::DemoDialog(const TRect& rect, bool& closed) : m_closed(closed)
{
    SetName("demoDialog");
    SetPosition(rect.left, rect.top);
    SetSize(rect.right - rect.left, rect.bottom - rect.top);
}

DemoDialog::~DemoDialog()
{
    m_closed = true;
}

void DemoDialog::Draw()
{
    TRenderer& renderer = *TRenderer::GetInstance();
    renderer.FillRect(GetLocalRect(), kOutline, nullptr);
    renderer.FillRect(
        TRect(kOutlineWidth, kOutlineWidth, GetWidth() - kOutlineWidth, GetHeight() - kOutlineWidth), kPanel,
        nullptr);
}

bool DemoDialog::OnKeyDown(std::uint8_t key, std::uint32_t modifiers)
{
    if (key == kKeyEscape) {
        if (TWindowManager* manager = GetWindowManager()) {
            manager->DoPopModal(GetIdText());
        }
        return true;
    }
    return TModalWindow::OnKeyDown(key, modifiers);
}

} // namespace Velt
