#pragma once

#include <cstdint>
#include <vector>

namespace Velt {

struct TTextLayoutState;

// What one markup tag asked of the layout.
struct TMarkupResult {
    int consumed = 0;       // characters of the tag, '<' to '>'
    bool lineBreak = false; // "br" and "/p"
    int extraHeight = 0;    // pixels added to the line by "br pad"
    bool cursor = false;    // "cursor"
    bool alignmentChanged = false;
    int tabPosition = 0; // quarter pixels, 0 for none
};

// Numbers in tags beyond this either way are clipped, so that sizes, pads and tab stops never
// overflow the layout's arithmetic; the layout clips its base size the same way.
constexpr int kMarkupNumberLimit = 1000000;

// The longest tag text read; a longer tag ends there and the rest shows as text.
constexpr int kMaxTagLength = 128;

// Reads the tag that starts at position of the text (code points): applies it to the
// state and fills the result, returning true; false, with the result reset, when no tag
// starts there ('<' not there, or no closing '>' before the text ends). Tag names are
// matched as prefixes in a fixed order ("br" before "b"); an unknown tag is consumed and
// ignored; attributes need quoted values. Never reads outside the text or the stacks.
bool ParseTextMarkup(
    TTextLayoutState& state, const std::vector<uint32_t>& text, int position, TMarkupResult& result);

} // namespace Velt
