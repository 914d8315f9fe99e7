/*
 * Builds a text graphic from the creation style and passes drawing, scrolling, label changes and
 * pointer events on to it. Init reads its keys, lets the base window lay itself out, and then
 * creates the graphic from the resulting size. The graphic can be absent, so the members that use
 * it test for it first. A link click spans two events: the press stores the link under the
 * pointer, and the release compares it with the link found there and looks up the button to click.
 */
#include "core/ui/TText.h"

#include "core/foundation/Log.h"
#include "core/foundation/TPlatform.h"
#include "core/foundation/TStringTable.h"
#include "core/foundation/TVec2.h"
#include "core/graphics/TRenderer.h"
#include "core/ui/LayoutCoordinates.h"
#include "core/ui/TButton.h"
#include "core/ui/TModalWindow.h"
#include "core/ui/TWindowManager.h"
#include "core/ui/TWindowScript.h"
#include "core/ui/TWindowStyle.h"
#include "core/ui/TextFontKey.h"
#include "core/ui/script/TLuaTable.h"
#include "core/ui/text/TTextGraphic.h"

#include <utility>

namespace Velt {

namespace {

// Bits of the "rotationAlign" key, two per axis. A value of 5 (0x1 + 0x4) sets the centre flag on
// both axes; 0 sets neither flag.
const int kAlignCentreX = 0x1;
const int kAlignFarX = 0x2;
const int kAlignCentreY = 0x4;
const int kAlignFarY = 0x8;

// Signs and letters make this false, while "1.2.3" passes because dots are not counted. An empty
// text passes too, but ResolveLabel returns before asking.
bool IsNumberText(const TString& text)
{
    for (int i = 0; i < text.Length(); ++i) {
        const unsigned int c = text.CharAt(i);
        if (c != '.' && (c < '0' || c > '9')) {
            return false;
        }
    }
    return true;
}

// Without a manager or a script the table counts as off, and labels are then shown exactly as
// given.
bool IsStringTableOn()
{
    TWindowManager* manager = GetWindowManager();
    TWindowScript* script = manager != nullptr ? manager->GetScript() : nullptr;
    return script != nullptr && script->GetStringTableFlag();
}

} // namespace

VG_DEFINE_FACTORY_CLASS(TText, TWindow);

TText::TText(bool passive)
{
    if (passive) {
        AddConstructionFlags(kFlagPassive);
    }
}

TText::~TText() = default;

void TText::Init(TWindowStyle& style)
{
    const TString name = style.GetString("name", TString());
    const TString label = style.GetString("label", TString());
    std::unique_ptr<TLuaTable> fontTable = std::unique_ptr<TLuaTable>(style.GetTable("font"));
    const TTextFontKey font = ReadTextFontKey(fontTable.get());
    const TString text = ResolveLabel(label);

    const int defaultFlags = style.GetInt("defflags", 0);
    // "defflags" takes effect when the style has no "flags" key.
    const int flags = style.GetInt("flags", defaultFlags);
    const int padding = style.GetInt("padding", 0);
    const float rotation = static_cast<float>(style.GetNumber("rotation", 0.0));
    const int originX = style.GetInt("rotationOriginX", 0);
    const int originY = style.GetInt("rotationOriginY", 0);
    const int originAlign = style.GetInt("rotationAlign", 0);

    // The size is tested after the base Init, because the graphic is created with the laid-out
    // width and height.
    TWindow::Init(style);

    if (GetWidth() == 0 || GetHeight() == 0) {
        LogMessage(TString::Format(
            "ERROR: Attempting to create text window of size(0,0): named '%s', label '%s'", name, label));
        return;
    }
    CreateGraphic(text, GetWidth(), GetHeight(), flags, font.face, font.size, font.colour);
    m_graphic->SetLineSpacing(padding);
    if (rotation != 0.0f) {
        ApplyRotation(rotation, originX, originY, originAlign);
    }
}

TString TText::ResolveLabel(const TString& label) const
{
    if (label.IsEmpty() || !IsStringTableOn()) {
        return label;
    }
    // One hash is removed, so "##1" shows as "#1". With the table off this point is not reached
    // and the hash stays visible.
    if (label.CharAt(0) == '#') {
        return label.Mid(1);
    }
    if (IsNumberText(label)) {
        return label;
    }
    TPlatform* platform = TPlatform::GetInstance();
    TStringTable* table = platform != nullptr ? platform->GetStringTable() : nullptr;
    if (table == nullptr) {
        return label;
    }
    TString text;
    table->LookupStringWithArgs(text, label, TString(), TString(), TString(), TString(), TString());
    return text;
}

void TText::ApplyRotation(float degrees, int originX, int originY, int align)
{
    int width = GetWidth();
    int height = GetHeight();
    ResolveLayoutCoordinate(
        this, originX, width, kHorizontal, (align & kAlignCentreX) != 0, (align & kAlignFarX) != 0);
    ResolveLayoutCoordinate(
        this, originY, height, kVertical, (align & kAlignCentreY) != 0, (align & kAlignFarY) != 0);
    // The resolved origin is passed on negated: an origin of 30, 10 reaches the graphic as -30,
    // -10.
    SetRotation(degrees, -originX, -originY);
}

bool TText::CreateGraphic(const TString& text, int width, int height, int flags, const TString& fontFace,
    int fontSize, const TColor& colour)
{
    if (width == 0 || height == 0) {
        return false;
    }
    // Assigning here destroys an earlier graphic, so pointers obtained from GetGraphic before this
    // call no longer hold.
    m_graphic = TTextGraphic::Create(TString(), width, height, flags, fontFace, fontSize, colour);
    SetSize(width, height);
    // This call is virtual. In a TTextEdit it stores the text as the edited text and puts the
    // cursor at its end.
    SetLabel(text);
    return true;
}

void TText::SetLabel(const TString& text)
{
    if (m_graphic != nullptr && text != m_graphic->GetText()) {
        m_graphic->SetText(text);
    }
}

TString TText::GetLabel() const
{
    return m_graphic != nullptr ? m_graphic->GetText() : TString();
}

void TText::SetRotation(float degrees, int originX, int originY)
{
    if (m_graphic != nullptr) {
        m_graphic->SetRotation(degrees, originX, originY);
    }
}

void TText::Draw()
{
    if (m_graphic == nullptr) {
        return;
    }
    TRenderer& renderer = *TRenderer::GetInstance();
    const bool entered2d = renderer.Begin2d();
    m_graphic->Draw(TVec2(0.0f, 0.0f), GetHeight(), m_drawScale, m_drawAlpha, nullptr);
    // End2d is paired with a Begin2d that returned true; otherwise the renderer's mode is left as
    // it was found.
    if (entered2d) {
        renderer.End2d();
    }
}

void TText::SetScale(float fraction, float /*ignored*/)
{
    if (m_graphic != nullptr) {
        const float lastStart = static_cast<float>(m_graphic->GetFirstLineForEnd(m_drawScale));
        // With the offset at 0.5 and the last start line at 8, fraction 1 gives 8.5, fraction 0.5
        // gives 4.25 and fraction 0 gives 0.
        m_graphic->SetFirstVisibleLine((m_scrollOffset + lastStart) * fraction);
    }
}

bool TText::OnMouseDown(const TPoint& point)
{
    if (m_graphic == nullptr) {
        return false;
    }
    // A press beside any link stores an empty link, which makes the following release return
    // false.
    m_pressedLink = m_graphic->GetLinkAt(point);
    return !m_pressedLink.IsEmpty();
}

bool TText::OnMouseUp(const TPoint& point)
{
    if (m_pressedLink.IsEmpty()) {
        return false;
    }
    // The link is moved out before the click, so no member of this window is read once the
    // button's handler has run. The assignment after it gives the moved-from string a definite
    // empty value.
    const TString pressed = std::move(m_pressedLink);
    m_pressedLink = TString();
    if (m_graphic != nullptr && m_graphic->GetLinkAt(point) == pressed) {
        ClickLinkButton(pressed);
    }
    // The release belongs to the press on the link and counts as handled even when it ends
    // somewhere else.
    return true;
}

void TText::ClickLinkButton(const TString& link)
{
    TModalWindow* modal = GetModalParent();
    // Depth -1 counts down without ever meeting 0, so the search covers the whole tree below the
    // modal.
    TWindow* target = modal != nullptr ? modal->FindChild(link, -1) : nullptr;
    if (target == nullptr) {
        LogMessage(TString::Format("ERROR: Command window %s not found", link));
    } else if (!target->IsKindOf(&TButton::ClassId)) {
        LogMessage(TString::Format("ERROR: Command window %s not a derived class of TButton", link));
    } else {
        static_cast<TButton*>(target)->Click();
    }
}

bool TText::OnMouseMove(const TPoint& point)
{
    if (m_graphic == nullptr) {
        return false;
    }
    const bool changed = m_graphic->SetHoverPoint(&point);
    SetMouseTracking(changed);
    return changed;
}

bool TText::OnMouseLeave()
{
    if (m_graphic != nullptr) {
        m_graphic->SetHoverPoint(nullptr);
    }
    SetMouseTracking(false);
    return true;
}

} // namespace Velt
