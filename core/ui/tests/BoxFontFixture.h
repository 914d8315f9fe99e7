#pragma once

#include "TestFonts.h"

#include "core/ui/text/FontCache.h"
#include "core/ui/text/TTextGraphic.h"
#include "core/ui/text/TVgMiniVecDraw.h"
#include "testing/ScopedMemoryFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The box font of TestFonts.h as "fonts/box.mvec": at size 15 one font unit is one pixel,
// a glyph advances 10 pixels (40 quarter pixels) and the first glyph of a line is shifted
// one pixel right.
class BoxFontFixture : public ::testing::Test {
protected:
    static constexpr int kSize = 15;

    BoxFontFixture() : image(TextTest::BoxFontImage()), file("fonts/box.mvec", image.data(), image.size()) {}
    void TearDown() override
    {
        Velt::TVgMiniVecDraw::DestroyInstance();
        Velt::DeleteFontTables();
    }

    std::unique_ptr<Velt::TTextGraphic> Make(
        const std::string& text, int width, int height = 100, int flags = 0)
    {
        return Velt::TTextGraphic::Create(
            text.c_str(), width, height, flags, "fonts/box.mvec", kSize, Velt::TColor(1, 1, 1, 1));
    }

    // The characters of each line's runs, runs separated by '|'.
    static std::string Lines(const Velt::TTextGraphic& graphic)
    {
        std::string out;
        const auto& text = graphic.GetCharacters();
        for (const Velt::TTextLine& line : graphic.GetLines()) {
            out += out.empty() ? "" : "/";
            for (size_t r = 0; r < line.runs.size(); ++r) {
                out += r == 0 ? "" : "|";
                for (int i = line.runs[r].first; i <= line.runs[r].last; ++i) {
                    out += text[size_t(i)] == 0xAD ? '~' : char(text[size_t(i)]);
                }
            }
        }
        return out;
    }

    std::vector<uint8_t> image;
    VeltTest::ScopedMemoryFile file;
};
