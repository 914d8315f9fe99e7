/*
 * Turns mouse events into a visual state, sounds and a button message. The mouse handlers go
 * through SetState, which stores m_state and lets OnStateChanged pick the layer and the sound. A
 * release while pressed runs Press, which calls Click to run the action and queue the message, and
 * then updates the toggle state. An action may hide the button or take it out of the screen tree,
 * so the steps after it check again before they go on.
 */
#include "core/ui/TButton.h"

#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TTexture.h"
#include "core/ui/TImage.h"
#include "core/ui/TMessage.h"
#include "core/ui/TModalWindow.h"
#include "core/ui/TRadioButtonSpider.h"
#include "core/ui/TScreen.h"
#include "core/ui/TText.h"
#include "core/ui/TUiSoundPlayer.h"
#include "core/ui/TWindowManager.h"
#include "core/ui/TWindowScript.h"
#include "core/ui/TWindowStyle.h"
#include "core/ui/script/TLuaFunction.h"
#include "core/ui/script/TLuaTable.h"

#include <algorithm>
#include <memory>
#include <string>

namespace Velt {

namespace {

// Press passes this value to OnStateChanged as a passing notice; m_state stays kPressed meanwhile.
const int kAfterPress = 3;
const int kLayerCount = 4;
// Mask pixels whose red, green and blue are all below this are not clickable.
const std::uint32_t kDarkMaskLevel = 20;

// The text as a Lua long string, "[[text]]" unless the text holds "]]": then the first level
// of "[=[", "[==[", ... whose closing bracket the text does not hold, so that no name can end
// the string early and run as code.
TString LuaLongString(const TString& text)
{
    const std::string bytes = text.c_str();
    std::string level;
    while (bytes.find("]" + level + "]") != std::string::npos) {
        level += "=";
    }
    return TString(("[" + level + "[" + bytes + "]" + level + "]").c_str());
}

// The layer that shows a visual state; -1 leaves the layer as it is.
int LayerOfState(int type, bool on, int state)
{
    if (state < TButton::kNormal || state > TButton::kHover) {
        return -1;
    }
    if (type == TButton::kPush || ((type == TButton::kToggle || type == TButton::kRadio) && !on)) {
        return state;
    }
    if (type == TButton::kToggle || type == TButton::kRadio) {
        static const int kOnLayers[] = {1, 0, 3};
        return kOnLayers[state];
    }
    return -1;
}

} // namespace

VG_DEFINE_FACTORY_CLASS(TButton, TLayeredWindow);

TButton::TButton() : TLayeredWindow(kLayerCount)
{}

TButton::~TButton()
{
    // Gives up mouse tracking if the button dies while pressed or hovered. Naming the class makes
    // plain which version runs, since parts of derived classes are already gone here.
    TButton::OnMouseLeave();
    delete m_action;
}

TButton::LuaAction::LuaAction(TLuaFunction* function) : m_function(function)
{}

TButton::LuaAction::~LuaAction()
{
    delete m_function;
}

void TButton::LuaAction::Execute(TButton* button)
{
    TWindowManager* manager = GetWindowManager();
    if (manager == nullptr || m_function == nullptr) {
        return;
    }
    TMessage* message = new TMessage(kCommandOnly, "LuaAction:" + button->GetName(), nullptr);
    if (TWindowScript* script = manager->GetScript()) {
        // Must run before the command, so that a command calling GetButtonName gets this button
        // and not the one pressed before it.
        script->DoLuaString("function GetButtonName() return " + LuaLongString(button->GetName()) + "; end;", -1, 0);
    }
    // The script consumes the function it is handed, so it gets a second holder of ours.
    m_function->PushValue();
    // The new holder is built from the Lua state alone, so PushValue has to come directly before
    // it.
    manager->OnScriptMessage(message, new TLuaFunction(m_function->GetLuaState()));
}

void TButton::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    const TString clickSound = style.GetString("sound", TString());
    const TString hoverSound = style.GetString("rolloversound", TString());
    const TString mask = style.GetString("mask", TString());
    // The type has to be known before the toggle state is set and the graphics are counted, as
    // both depend on it.
    SetType(style.GetInt("type", kPush));
    const float scale = static_cast<float>(style.GetNumber("scale", 1.0));
    std::uint32_t flags = 0;
    flags |= style.GetBool("sendToParent", false) ? std::uint32_t(kFlagSendToParent) : 0u;
    flags |= style.GetBool("beginGroup", false) ? std::uint32_t(kFlagBeginsGroup) : 0u;
    flags |= style.GetBool("close", false) ? std::uint32_t(kFlagClose) : 0u;
    flags |= style.GetBool("default", false) ? std::uint32_t(kFlagDefault) : 0u;
    flags |= style.GetBool("cancel", false) ? std::uint32_t(kFlagCancel) : 0u;
    const bool on = style.GetBool("on", false);

    // The group flag must be in place before switching on, so that the button's own group
    // start counts.
    SetFlags(GetFlags() | flags);
    if (on) {
        SetToggleState(true);
    }
    if (!clickSound.IsEmpty()) {
        SetSound(kClickSound, clickSound);
    }
    if (!hoverSound.IsEmpty()) {
        SetSound(kHoverSound, hoverSound);
    }
    if (!mask.IsEmpty()) {
        SetMask(TTexture::Get(mask));
    }

    if (std::unique_ptr<TLuaTable> graphics = std::unique_ptr<TLuaTable>(style.GetTable("graphics"))) {
        // Only toggle and radio buttons use the fourth image, for hovering while on.
        const int count = m_type == kPush ? 3 : 4;
        std::vector<TString> names;
        for (int i = 0; i < count; ++i) {
            // Lua tables count from 1. A missing entry becomes an empty name, which SetGraphics
            // skips without shifting the later layers.
            names.push_back(graphics->GetString(i + 1, TString()));
        }
        std::uint32_t drawFlags = 0;
        drawFlags |= style.GetBool("hflip", false) ? TDrawSpec::kMirrorHorizontally : 0u;
        drawFlags |= style.GetBool("vflip", false) ? TDrawSpec::kMirrorVertically : 0u;
        const bool rotate = style.GetBool("rotate", false);
        SetGraphics(names, scale, drawFlags, rotate);
    }
    if (TLuaFunction* command = style.GetFunction("command")) {
        SetAction(new LuaAction(command));
    }
    SelectLayer(-1);
}

void TButton::PostChildrenInit(TWindowStyle& style)
{
    TLayeredWindow::PostChildrenInit(style);
    // Init ends with SelectLayer(-1), so the resting layer is chosen here: 0, or 1 for a toggle or
    // radio button that is on.
    SetState(kNormal);
}

void TButton::SetGraphics(
    const std::vector<TString>& names, float scale, std::uint32_t drawFlags, bool rotate)
{
    const int count = std::min(static_cast<int>(names.size()), kLayerCount);
    for (int i = 0; i < count; ++i) {
        // The layer is selected before AddChild so that the image lands in it. Names beyond the
        // fourth are ignored.
        SelectLayer(i);
        if (names[i].IsEmpty()) {
            continue;
        }
        TImage* image = new TImage(true);
        image->SetRotate(rotate);
        image->SetTexture(TTexture::Get(names[i]), scale);
        image->SetName(TString::Format("image%d", i));
        image->SetDrawFlags(drawFlags);
        AddChild(image, false);
    }
    FitToChildren();
}

void TButton::SetSound(int slot, const TString& name)
{
    if (slot >= 0 && slot < 3) {
        // An empty name would be stored as "?inmemory" and no longer count as empty in Press,
        // which is why Init passes on only names with content.
        m_sounds[slot] = name + "?inmemory";
    }
}

TString TButton::GetSound(int slot) const
{
    return slot >= 0 && slot < 3 ? m_sounds[slot] : TString();
}

// Keeps its own copy of the pixels, so the texture is locked only during the call. A null texture
// or a failed lock leaves the earlier mask in place.
void TButton::SetMask(const std::shared_ptr<TTexture>& mask)
{
    std::uint32_t* pixels = nullptr;
    std::uint32_t pitch = 0;
    if (mask == nullptr || !mask->Lock(pixels, pitch, TTexture::kLockReadOnly)) {
        return;
    }
    const int width = static_cast<int>(mask->GetWidth());
    const int height = static_cast<int>(mask->GetHeight());
    m_mask.assign(std::size_t(width) * std::size_t(height), 0u);
    for (int y = 0; y < height; ++y) {
        // Rows in the texture are pitch pixels apart but lie packed in m_mask: with width 3 and
        // pitch 4, row 1 is read from index 4 and written to index 3.
        std::copy(pixels + std::size_t(y) * pitch, pixels + std::size_t(y) * pitch + std::size_t(width),
            m_mask.begin() + std::ptrdiff_t(y) * width);
    }
    m_maskWidth = width;
    m_maskHeight = height;
    mask->Unlock();
}

void TButton::SetLabel(const TString& text)
{
    // Works only with a TText child named "label"; otherwise the call has no effect, and GetLabel
    // returns an empty string.
    TWindow* label = FindChild("label", -1);
    if (label != nullptr && label->IsKindOf(&TText::ClassId)) {
        static_cast<TText*>(label)->SetLabel(text);
    }
}

TString TButton::GetLabel() const
{
    TWindow* label = FindChild("label", -1);
    if (label != nullptr && label->IsKindOf(&TText::ClassId)) {
        return static_cast<TText*>(label)->GetLabel();
    }
    return TString();
}

// More than a query: a point outside also resets the button through OnMouseLeave, so callers must
// not count on the m_state they saw before.
bool TButton::IsPointOutside(const TPoint& point)
{
    // The bounds come first: in a button of width or height 0 every point fails them, so the mask
    // lookup never divides by a zero step.
    const bool outside = point.x < 0 || point.y < 0 || point.x >= GetWidth() || point.y >= GetHeight()
        || (HasMask() && IsOnDarkMaskPixel(point));
    if (outside) {
        OnMouseLeave();
    }
    return outside;
}

bool TButton::IsOnDarkMaskPixel(const TPoint& point) const
{
    const float stepX = float(GetWidth()) / float(m_maskWidth);
    const float stepY = float(GetHeight()) / float(m_maskHeight);
    // Scales the point to the mask: on a button 200 wide with a mask 100 wide the step is 2, and x
    // 150 reads column 75.
    const int x = static_cast<int>(float(point.x) / stepX);
    const int y = static_cast<int>(float(point.y) / stepY);
    if (x < 0 || y < 0 || x >= m_maskWidth || y >= m_maskHeight) {
        return true;
    }
    const std::uint32_t pixel = m_mask[std::size_t(y) * std::size_t(m_maskWidth) + std::size_t(x)];
    const std::uint32_t red = (pixel >> 16) & 0xFF;
    const std::uint32_t green = (pixel >> 8) & 0xFF;
    const std::uint32_t blue = pixel & 0xFF;
    // All three must be dark: 0x131313 (19 each) blocks the click, while 0x140000 (red 20) lets it
    // through. The top byte is not looked at.
    return red < kDarkMaskLevel && green < kDarkMaskLevel && blue < kDarkMaskLevel;
}

bool TButton::OnMouseDown(const TPoint& point)
{
    if (m_state == kNormal) {
        SetMouseTracking(true);
    }
    SetState(kPressed);
    // Comes after SetState so that a press on a masked pixel is undone at once, tracking included.
    // The result itself is not needed.
    IsPointOutside(point);
    return true;
}

bool TButton::OnMouseMove(const TPoint& point)
{
    if (IsPointOutside(point)) {
        return false;
    }
    // A pressed button stays pressed while the mouse moves inside it. Once the mouse has left,
    // coming back gives only kHover, so a release then does not click.
    if (m_state == kNormal) {
        SetState(kHover);
        SetMouseTracking(true);
    }
    return true;
}

bool TButton::OnMouseUp(const TPoint& point)
{
    if (m_state == kNormal || IsPointOutside(point)) {
        return true;
    }
    if (m_state == kPressed) {
        if (!Press()) {
            // Press has already reset the button through OnMouseLeave, so it must not be set to
            // hover again.
            return true;
        }
    }
    // The action may have hidden the button during Press.
    if (!IsShown()) {
        OnMouseLeave();
    } else {
        SetState(kHover);
    }
    return true;
}

bool TButton::OnMouseLeave()
{
    // Tracking is released only when leaving a state that had taken it, so repeated calls do no
    // harm to the tracking of other windows.
    if (m_state != kNormal) {
        SetMouseTracking(false);
    }
    SetState(kNormal);
    return true;
}

bool TButton::OnActivate()
{
    SetState(kNormal);
    return true;
}

void TButton::SetState(int state)
{
    const int old = m_state;
    m_state = state;
    OnStateChanged(state, old);
}

void TButton::OnStateChanged(int newState, int oldState)
{
    const int layer = LayerOfState(m_type, m_toggledOn, newState);
    if (layer >= 0) {
        SelectLayer(layer);
    }
    // Setting the same state again is silent, which lets SetToggleState and Toggle refresh the
    // layer without a sound.
    const bool entersState = newState != oldState && newState != kPressed && oldState != kAfterPress;
    if (entersState && newState >= 0 && newState < 3 && IsShown()) {
        TUiSoundPlayer::Play(m_sounds[newState]);
    }
}

// Returns true when the button may go on to hover, which needs its modal window to be still on
// top. Otherwise it resets the button and returns false.
bool TButton::Press()
{
    OnStateChanged(kAfterPress, kPressed);
    if (!m_sounds[kClickSound].IsEmpty() && IsShown()) {
        TUiSoundPlayer::Play(m_sounds[kClickSound]);
    }
    // The action runs inside Click, before the toggle state changes, so it still sees the state
    // from before this press.
    if (!Click()) {
        if (m_type == kRadio) {
            SetToggleState(true);
        } else if (m_type == kToggle) {
            Toggle();
        }
        TWindowManager* manager = GetWindowManager();
        TModalWindow* modal = GetModalParent();
        if (manager != nullptr && modal != nullptr && modal == manager->GetTopModal()) {
            return true;
        }
    }
    OnMouseLeave();
    return false;
}

// Returns true only when the action took the button out of the screen tree; Press then leaves the
// toggle state alone.
bool TButton::Click()
{
    TWindowManager* manager = GetWindowManager();
    if (manager == nullptr) {
        return false;
    }
    TModalWindow* modal = GetModalParent();
    if (HasFlags(kFlagClose) && modal != nullptr) {
        manager->QueueMessage(new TMessage(kCloseWindow, modal->GetIdText(), nullptr));
        if (TWindowScript* script = manager->GetScript()) {
            script->SetGlobalString("gReturnValue", GetName());
        }
    }
    TWindow* target = GetParent();
    if (HasFlags(kFlagSendToParent)) {
        TModalWindow* top = manager->GetTopModal();
        target = top != nullptr ? top->GetParent() : nullptr;
    }
    // Target and message are settled before the action runs, since it may change the parent or the
    // top modal window.
    TMessage* message = new TMessage(kButtonPress, GetName(), target);
    if (m_action != nullptr) {
        m_action->Execute(this);
        if (!IsInScreenTree()) {
            if (HasFlags(kFlagSendToParent)) {
                manager->QueueMessage(message);
            } else {
                // The message was not queued, so it still belongs to this method. It is dropped
                // because its target was the parent of a button that has left the tree.
                delete message;
            }
            return true;
        }
    }
    manager->QueueMessage(message);
    return false;
}

bool TButton::IsInScreenTree() const
{
    TWindowManager* manager = GetWindowManager();
    const TWindow* screen = manager != nullptr ? manager->GetScreen() : nullptr;
    // Without a manager the screen is null; the loop stops before comparing a null window, so the
    // answer is false.
    for (const TWindow* w = this; w != nullptr; w = w->GetParent()) {
        if (w == screen) {
            return true;
        }
    }
    return false;
}

void TButton::SetToggleState(bool on)
{
    if (m_type == kRadio && on && GetParent() != nullptr) {
        // The same spider makes both walks, so what it holds after the first is there for the
        // second. This button's own flag is set afterwards and wins over whatever the walks did to
        // it.
        TRadioButtonSpider group(this);
        GetParent()->Walk(group, true);
        group.StartSecondPass();
        GetParent()->Walk(group, true);
    }
    m_toggledOn = on;
    SetState(m_state);
    if (TWindowManager* manager = GetWindowManager()) {
        manager->SetDirty();
    }
}

void TButton::Toggle()
{
    m_toggledOn = !m_toggledOn;
    SetState(m_state);
}

void TButton::SetAction(Action* action)
{
    // The button owns its action. Passing the current one again must do nothing, or it would be
    // deleted and then kept; null removes it.
    if (action != m_action) {
        delete m_action;
        m_action = action;
    }
}

} // namespace Velt
