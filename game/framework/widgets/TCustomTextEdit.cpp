/*
 * Hooks the engine's text input to add typing sounds, a prompt that clears itself and a window
 * whose visibility follows the text. Keys arrive in FilterInput, which clears the prompt, asks the
 * base filter, and then plays the sound and updates the window for accepted input. The flag that
 * marks the prompt as handled is shared by the mouse and key paths, so whichever comes first
 * clears it.
 */
#include "game/framework/widgets/TCustomTextEdit.h"

#include "core/sound/TSound.h"
#include "core/sound/TSoundInstance.h"
#include "core/ui/TModalWindow.h"
#include "core/ui/TWindowManager.h"
#include "core/ui/TWindowStyle.h"

using namespace Velt;

VG_DEFINE_FACTORY_CLASS(TCustomTextEdit, TTextEdit);

namespace {

constexpr int kBackspace = 8;

} // namespace

TCustomTextEdit::TCustomTextEdit()
{
    for (int number = 1; number <= kTypingSoundCount; ++number) {
        m_sounds[std::size_t(number - 1)] = TSound::Get(TypingSoundName(number), false);
    }
}

TCustomTextEdit::~TCustomTextEdit()
{
    m_enableWindow = TString();
    for (std::shared_ptr<TSound>& sound : m_sounds) {
        sound.reset();
    }
}

TString TCustomTextEdit::TypingSoundName(int number)
{
    return TString::Format("audio/sfx/sfx_typing_%02d.ogg?group=0", number);
}

void TCustomTextEdit::Init(TWindowStyle& style)
{
    // Stored inverted: a field without a prompt counts as already handled, so ClearInitialText
    // leaves its text alone.
    m_initialTextHandled = !style.GetBool("clearinitial", false);
    m_enableWindow = style.GetString("enablewindow", TString());
    TTextEdit::Init(style);
}

bool TCustomTextEdit::OnMouseUp(const TPoint& point)
{
    if (ClearInitialText()) {
        return true;
    }
    // Calls TText directly, bypassing any handling in TTextEdit.
    return TText::OnMouseUp(point);
}

bool TCustomTextEdit::ClearInitialText()
{
    if (m_initialTextHandled) {
        return false;
    }
    m_initialTextHandled = true;
    SetLabel(TString());
    return true;
}

bool TCustomTextEdit::FilterInput(int kind, int character)
{
    // An edit or cursor move was aimed at a place in the prompt, which is gone now: the key
    // only clears it.
    if (ClearInitialText() && kind == kEditOrMove) {
        return false;
    }
    if (!TTextEdit::FilterInput(kind, character)) {
        return false;
    }
    if (kind == kInsertCharacter) {
        PlayTypingSound();
        UpdateEnableWindow(+1);
    } else if (kind == kEditOrMove && character == kBackspace) {
        UpdateEnableWindow(-1);
    }
    return true;
}

int TCustomTextEdit::NextTypingSound()
{
    // A draw of 0.6 gives int(2.4) + 1 = 3. The draw must stay below 1, because PlayTypingSound
    // uses the result minus 1 as an array index.
    return int(m_random.NextDouble() * kTypingSoundCount) + 1;
}

void TCustomTextEdit::PlayTypingSound()
{
    const std::shared_ptr<TSound>& sound = m_sounds[std::size_t(NextTypingSound() - 1)];
    if (sound != nullptr) {
        sound->Play(false, 0.0f);
    }
}

void TCustomTextEdit::UpdateEnableWindow(int delta)
{
    TModalWindow* modal = GetModalParent();
    if (m_enableWindow.IsEmpty() || modal == nullptr) {
        return;
    }
    TWindow* window = modal->FindChild(m_enableWindow, -1);
    if (window == nullptr) {
        return;
    }
    // One byte and a backspace give 1 - 1 = 0, which hides the window; a backspace in an empty
    // field gives -1 and hides it too.
    const bool holdsText = GetLabel().ByteLength() + delta > 0;
    const std::uint32_t flags = window->GetFlags();
    // Changes the visible bit alone and keeps the window's other flags.
    window->SetFlags(holdsText ? flags | kFlagVisible : flags & ~std::uint32_t(kFlagVisible));
    if (TWindowManager* manager = GetWindowManager()) {
        manager->SetDirty();
    }
}
