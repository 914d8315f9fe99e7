#include "core/ui/TButton.h"

#include "core/ui/TMessage.h"
#include "core/ui/TModalWindow.h"
#include "core/ui/TRadioButtonSpider.h"
#include "core/ui/TScreen.h"
#include "core/ui/TWindowManager.h"
#include "core/ui/TWindowScript.h"

namespace Velt {

namespace {

const int kAfterPress = 3;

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

TButton::TButton() : TLayeredWindow(4)
{}

TButton::~TButton()
{
    delete m_action;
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

void TButton::OnStateChanged(int newState, int /*oldState*/)
{
    const int layer = LayerOfState(m_type, m_toggledOn, newState);
    if (layer >= 0) {
        SelectLayer(layer);
    }
}

bool TButton::Press()
{
    OnStateChanged(kAfterPress, kPressed);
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
    if (m_state != kNormal) {
        SetMouseTracking(false);
    }
    SetState(kNormal);
    return false;
}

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
    TMessage* message = new TMessage(kButtonPress, GetName(), target);
    if (m_action != nullptr) {
        m_action->Execute(this);
        if (!IsInScreenTree()) {
            if (HasFlags(kFlagSendToParent)) {
                manager->QueueMessage(message);
            } else {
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
    if (action != m_action) {
        delete m_action;
        m_action = action;
    }
}

} // namespace Velt
