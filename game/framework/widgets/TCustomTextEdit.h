#pragma once

#include "core/foundation/TMersenneTwister.h"
#include "core/foundation/TString.h"
#include "core/ui/TTextEdit.h"

#include <array>
#include <memory>

namespace Velt {
class TSound;
}

// The game's text entry field, which scripts create as "TextEdit": the engine's text edit
// with three additions.
// - Every accepted typed character plays one of four soft key clicks
//   ("audio/sfx/sfx_typing_01.ogg" to "_04.ogg", sound group 0), chosen by the field's own
//   generator; a refused character plays nothing.
// - With the key "clearinitial", the text the script gives the field is a prompt: the first
//   click only empties it, and the first key empties it and is then handled as usual.
// - With the key "enablewindow", the window of that name below the field's modal (usually
//   an OK button) is shown while the field holds text and hidden while it is empty.
// A missing sound is skipped and a missing enable window is left alone; nothing is
// reported. Owned by the window tree; main thread only.
class TCustomTextEdit : public Velt::TTextEdit {
public:
    VG_DECLARE_FACTORY_CLASS(TCustomTextEdit);

    static constexpr int kTypingSoundCount = 4;

    TCustomTextEdit();
    ~TCustomTextEdit() override;

    // Keys "clearinitial" (false) and "enablewindow" (empty), then those of TTextEdit.
    void Init(Velt::TWindowStyle& style) override;
    // The first click of a field with a prompt empties it and does nothing else; later
    // clicks act on links as in every text window.
    bool OnMouseUp(const Velt::TPoint& point) override;
    bool FilterInput(int kind, int character) override;

    // The number (1 to 4) of the next typing sound; each call draws once from the generator.
    int NextTypingSound();
    // The asset name of a typing sound by its number.
    static Velt::TString TypingSoundName(int number);
    Velt::TMersenneTwister& GetRandom() { return m_random; }
    bool IsInitialTextHandled() const { return m_initialTextHandled; }
    const Velt::TString& GetEnableWindowName() const { return m_enableWindow; }

private:
    // Empties the prompt the first time; true when it did so now.
    bool ClearInitialText();
    void PlayTypingSound();
    // Shows or hides the enable window for the text as it will be after a change of delta
    // bytes (the field asks its filter before it applies the change).
    void UpdateEnableWindow(int delta);

    std::array<std::shared_ptr<Velt::TSound>, kTypingSoundCount> m_sounds;
    Velt::TMersenneTwister m_random;
    bool m_initialTextHandled = true;
    Velt::TString m_enableWindow;
};
