#pragma once

#include "core/foundation/TPoint.h"
#include "core/foundation/TString.h"
#include "game/framework/FloorGrid.h"
#include "game/framework/WordList.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace FloorTest {

// A grid laid out square for easy sums: tile (x, y) lies at (10 x, 10 y).
inline std::shared_ptr<FloorGrid> SquareGrid(int width, int height)
{
    auto grid = std::make_shared<FloorGrid>();
    grid->SetShape(Velt::TVec2(0.0f, 0.0f), Velt::TVec2(10.0f, 0.0f), Velt::TVec2(0.0f, 10.0f));
    grid->SetSize(width, height);
    return grid;
}

inline WordList Words(const std::vector<std::string>& texts)
{
    WordList words;
    for (const std::string& text : texts) {
        words.emplace_back(text.c_str());
    }
    return words;
}

inline std::vector<std::string> Texts(const WordList& words)
{
    std::vector<std::string> texts;
    for (const Velt::TString& word : words) {
        texts.emplace_back(word.c_str());
    }
    return texts;
}

// Tile coordinates in a form tests can compare.
inline std::pair<int, int> XY(const Velt::TPoint& p)
{
    return {p.x, p.y};
}

} // namespace FloorTest
