#pragma once

// The window-manager platform of UiFixture.h with the box font of TestFonts.h served as
// "fonts/box.mvec" (at size 15 a glyph advances 10 pixels and a line is 15 high), a dialog
// pushed at (100, 100) whose clock, like every clock of the test, runs on an engine time
// that the test sets, and a helper that makes and initialises text windows from keys.

#include "TestFonts.h"
#include "UiFixture.h"

#include "core/foundation/TClock.h"
#include "core/ui/text/FontCache.h"
#include "core/ui/text/TVgMiniVecDraw.h"
#include "testing/ScopedMemoryFile.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace VeltTest {

class TextWindowTest : public UiTest {
protected:
    static constexpr int kBoxSize = 15;

    TextWindowTest() : image(TextTest::BoxFontImage()), fontFile("fonts/box.mvec", image.data(), image.size())
    {
        now = 1000;
        Velt::TClock::SetTimeSource(&Now);
        dialog = PushDialog("dialog", Velt::TRect(100, 100, 500, 400));
    }

    ~TextWindowTest() override
    {
        Velt::TClock::SetTimeSource(nullptr);
        Velt::TVgMiniVecDraw::DestroyInstance();
        Velt::DeleteFontTables();
    }

    // Adds the window to the parent, then runs its Init over the keys; the font is the box
    // font unless the test says otherwise.
    template <typename Window>
    Window* Make(Velt::TWindow* parent, std::map<std::string, double> numbers,
        std::map<std::string, std::string> texts = {})
    {
        Window* window = new Window();
        parent->AddChild(window, false);
        MapStyle style(std::move(numbers), std::move(texts));
        window->Init(style);
        return window;
    }

    static std::uint32_t Now() { return now; }

    static inline std::uint32_t now = 0;
    std::vector<std::uint8_t> image;
    ScopedMemoryFile fontFile;
    NotingModal* dialog = nullptr;
};

} // namespace VeltTest
