/*
 * Reads one inline tag of a text and turns it into changes of the layout state and a small result.
 * ParseTextMarkup checks for '<', ReadTagText copies the tag in a normalised form, MatchTag picks
 * its kind from a table and ApplyTag carries it out, fetching values through ReadAttribute and the
 * number and colour readers. Lasting effects such as fonts, bold and link colour go into the
 * state; effects of the moment such as a line break or a tab stop go into the result.
 */
#include "core/ui/text/TextMarkup.h"

#include "core/ui/text/TTextLayoutState.h"

#include <cstring>
#include <string>

namespace Velt {

namespace {

// A long like the running total in ReadNumber, because std::min needs both arguments of one type.
constexpr long kNumberLimit = kMarkupNumberLimit;

enum class TTag {
    kBreak,
    kEndParagraph,
    kLink,
    kEndLink,
    kBold,
    kEndBold,
    kItalic,
    kEndItalic,
    kUnderline,
    kEndUnderline,
    kCursor,
    kCenter,
    kEndCenter,
    kLeft,
    kEndLeft,
    kRight,
    kEndRight,
    kFont,
    kEndFont,
    kOutline,
    kEndOutline,
    kTab,
    kUnknown,
};

// In matching order: the first name found right after '<' wins.
const struct {
    // Matching as a prefix is enough, so a name must stand before any shorter one it starts with:
    // with "b" first, "br" would switch bold on.
    const char* name;
    TTag tag;
} kTagNames[] = {
    {"br", TTag::kBreak},
    {"/p", TTag::kEndParagraph},
    {"a", TTag::kLink},
    {"/a", TTag::kEndLink},
    {"b", TTag::kBold},
    {"/b", TTag::kEndBold},
    {"i", TTag::kItalic},
    {"/i", TTag::kEndItalic},
    {"u", TTag::kUnderline},
    {"/u", TTag::kEndUnderline},
    {"cursor", TTag::kCursor},
    {"center", TTag::kCenter},
    {"/center", TTag::kEndCenter},
    {"left", TTag::kLeft},
    {"/left", TTag::kEndLeft},
    {"right", TTag::kRight},
    {"/right", TTag::kEndRight},
    {"font", TTag::kFont},
    {"/font", TTag::kEndFont},
    {"outline", TTag::kOutline},
    {"/outline", TTag::kEndOutline},
    {"tab", TTag::kTab},
};

// The tag text as the rules copy it: spaces outside quotes dropped, everything lower-cased
// but values. Code points above ASCII are kept as UTF-8 so that face names survive.
bool ReadTagText(const std::vector<uint32_t>& text, int position, std::string& tag, int& consumed)
{
    bool quoted = false;
    bool inValue = false;
    for (size_t i = size_t(position); i < text.size(); ++i) {
        const uint32_t c = text[i];
        // A '>' inside quotes belongs to a value and does not close the tag.
        const bool ends = c == '>' && !quoted;
        if (c == '"' || c == '\'') {
            quoted = !quoted;
        }
        // Clearing inValue lets the next attribute name be lower-cased again. <Font Size="12"> is
        // copied as <fontsize="12">, which is why attributes are later found by searching, not by
        // splitting at spaces.
        if (c == ' ') {
            inValue = false;
            if (!quoted) {
                continue;
            }
        }
        if (c < 0x80) {
            tag += char(!inValue && c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        } else {
            TString one(c);
            tag.append(one.c_str(), size_t(one.ByteLength()));
        }
        if (c == '=') {
            inValue = true;
        }
        // The limit counts bytes of the copy, without dropped spaces, while consumed counts code
        // points of the source, spaces included, so that the caller can step over the tag.
        if (ends || int(tag.size()) >= kMaxTagLength) {
            consumed = int(i) - position + 1;
            return true;
        }
    }
    // The text ended inside the tag: ParseTextMarkup then returns before ApplyTag, and the state
    // stays as it was.
    return false;
}

// Compares from index 1, past the '<'. ReadTagText has copied that character, so the index is
// never beyond the end of the string, where compare would throw.
TTag MatchTag(const std::string& tag)
{
    for (const auto& entry : kTagNames) {
        if (tag.compare(1, std::strlen(entry.name), entry.name) == 0) {
            return entry.tag;
        }
    }
    return TTag::kUnknown;
}

// Finds the first occurrence of name and takes the quoted text after it, looking for double quotes
// first and for single ones when there are none. In <fontsize="12"color="ff0000">, "color" gives
// ff0000. On false, value keeps what it held, so use it only after true.
bool ReadAttribute(const std::string& tag, const char* name, std::string& value)
{
    const size_t at = tag.find(name);
    if (at == std::string::npos) {
        return false;
    }
    size_t open = tag.find('"', at);
    if (open == std::string::npos) {
        open = tag.find('\'', at);
    }
    if (open == std::string::npos) {
        return false;
    }
    size_t close = tag.find('"', open + 1);
    if (close == std::string::npos) {
        close = tag.find('\'', open + 1);
    }
    if (close == std::string::npos) {
        return false;
    }
    value = tag.substr(open + 1, close - open - 1);
    return true;
}

// atoi rules: leading spaces, a sign, digits; 0 when there are none.
int ReadNumber(const std::string& value)
{
    size_t i = 0;
    while (i < value.size() && (value[i] == ' ' || value[i] == '\t')) {
        ++i;
    }
    const bool negative = i < value.size() && value[i] == '-';
    if (i < value.size() && (value[i] == '-' || value[i] == '+')) {
        ++i;
    }
    long number = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
        // Clipping at each digit keeps the product at 10,000,009 or less, which fits even a 32-bit
        // long.
        number = std::min(number * 10 + (value[i] - '0'), kNumberLimit);
    }
    return int(negative ? -number : number);
}

// Stops at the first character that is not a hex digit: "ff0g" gives 0xff0, and an empty text
// gives 0.
unsigned long long ReadHex(const std::string& digits)
{
    unsigned long long number = 0;
    for (char c : digits) {
        int digit = -1;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        }
        if (digit < 0) {
            break;
        }
        number = (number << 4) | unsigned(digit); // excess digits shift out: the last ones count
    }
    return number;
}

// Eight digits without '#' carry alpha in the last two, where the caller allows it: "ff800080"
// gives alpha 0x80 / 255, about 0.5, and the shift leaves ff8000, an orange. Otherwise alpha is 1
// and the last six digits count.
TColor ReadColour(const std::string& value, bool allowAlpha)
{
    const bool hash = !value.empty() && value[0] == '#';
    unsigned long long v = ReadHex(hash ? value.substr(1) : value);
    float alpha = 1.0f;
    if (allowAlpha && !hash && value.size() == 8) {
        alpha = float(v & 0xFF) / 255.0f;
        v >>= 8;
    }
    return TColor(
        float((v >> 16) & 0xFF) / 255.0f, float((v >> 8) & 0xFF) / 255.0f, float(v & 0xFF) / 255.0f, alpha);
}

// The depth rises even when the stack is full, so that end tags still pair up with the start tags
// that were ignored. A new entry starts as a copy of the one below, so attributes not given are
// inherited.
void PushFont(TTextLayoutState& state, const std::string& tag)
{
    ++state.fontDepth;
    if (state.fontDepth >= TTextLayoutState::kStackDepth) {
        return;
    }
    TFontEntry entry = state.fonts[state.fontDepth - 1];
    std::string value;
    if (ReadAttribute(tag, "size", value)) {
        entry.size = ReadNumber(value);
    }
    if (ReadAttribute(tag, "color", value)) {
        entry.colour = ReadColour(value, true);
    }
    if (ReadAttribute(tag, "face", value)) {
        entry.face = TString(value.c_str(), int(value.size()));
    }
    state.fonts[state.fontDepth] = entry;
}

// Alignment is 0 for left, 1 for centre and 2 for right. As with fonts, the depth also counts tags
// that no longer fit.
void PushAlignment(TTextLayoutState& state, int alignment, TMarkupResult& result)
{
    result.alignmentChanged = true;
    ++state.alignmentDepth;
    if (state.alignmentDepth < TTextLayoutState::kStackDepth) {
        state.alignments[state.alignmentDepth] = alignment;
    }
}

// Pops the top entry whichever end tag was used. A surplus end tag stays at entry 0 but still
// reports a change.
void PopAlignment(TTextLayoutState& state, TMarkupResult& result)
{
    result.alignmentChanged = true;
    state.alignmentDepth = std::max(state.alignmentDepth - 1, 0);
}

// A missing colour keeps the one in the state, a missing track means narrow, and a missing size
// means 2.
void StartOutline(TTextLayoutState& state, const std::string& tag)
{
    std::string value;
    if (ReadAttribute(tag, "color", value)) {
        state.outlineColour = ReadColour(value, false);
    }
    if (!ReadAttribute(tag, "track", value)) {
        state.wideTracking = false;
    } else if (value == "wide") {
        state.wideTracking = true;
    } else if (value == "narrow") {
        state.wideTracking = false;
    }
    state.outlineSize = ReadAttribute(tag, "size", value) ? float(ReadNumber(value)) : 2.0f;
}

void ApplyTag(TTextLayoutState& state, const std::string& tag, TMarkupResult& result)
{
    std::string value;
    switch (MatchTag(tag)) {
    case TTag::kBreak:
        result.lineBreak = true;
        if (ReadAttribute(tag, "pad", value)) {
            result.extraHeight = ReadNumber(value);
        }
        break;
    case TTag::kEndParagraph:
        result.lineBreak = true;
        break;
    case TTag::kLink:
        if (ReadAttribute(tag, "id", value)) {
            state.linkId = TString(value.c_str(), int(value.size()));
        }
        // Without a colour of its own the link takes the font colour of this moment; a font tag
        // inside the link does not change linkColour.
        state.linkColour
            = ReadAttribute(tag, "color", value) ? ReadColour(value, false) : state.CurrentFont().colour;
        break;
    case TTag::kEndLink:
        state.linkId = TString();
        state.linkColour = state.CurrentFont().colour;
        break;
    case TTag::kBold:
    case TTag::kEndBold:
        // A flag, not a depth: one end tag switches bold off however many start tags came before.
        state.bold = MatchTag(tag) == TTag::kBold;
        break;
    case TTag::kItalic:
    case TTag::kEndItalic:
        state.italic = MatchTag(tag) == TTag::kItalic;
        break;
    case TTag::kUnderline:
    case TTag::kEndUnderline:
        state.underline = MatchTag(tag) == TTag::kUnderline;
        break;
    case TTag::kCursor:
        result.cursor = true;
        break;
    case TTag::kCenter:
        PushAlignment(state, 1, result);
        break;
    case TTag::kLeft:
        PushAlignment(state, 0, result);
        break;
    case TTag::kRight:
        PushAlignment(state, 2, result);
        break;
    case TTag::kEndCenter:
    case TTag::kEndLeft:
    case TTag::kEndRight:
        PopAlignment(state, result);
        break;
    case TTag::kFont:
        PushFont(state, tag);
        break;
    case TTag::kEndFont:
        state.fontDepth = std::max(state.fontDepth - 1, 0);
        break;
    case TTag::kOutline:
        StartOutline(state, tag);
        break;
    case TTag::kEndOutline:
        state.outlineSize = 0.0f;
        state.outlineColour = TColor(0, 0, 0, 0);
        state.wideTracking = false;
        break;
    case TTag::kTab:
        if (ReadAttribute(tag, "pos", value)) {
            // From pixels to quarter pixels: pos="100" gives 400.
            result.tabPosition = ReadNumber(value) * 4;
        }
        break;
    case TTag::kUnknown:
        break;
    }
}

} // namespace

bool ParseTextMarkup(
    TTextLayoutState& state, const std::vector<uint32_t>& text, int position, TMarkupResult& result)
{
    result = TMarkupResult();
    if (position < 0 || size_t(position) >= text.size() || text[size_t(position)] != '<') {
        return false;
    }
    std::string tag;
    int consumed = 0;
    if (!ReadTagText(text, position, tag, consumed)) {
        return false;
    }
    ApplyTag(state, tag, result);
    result.consumed = consumed;
    return true;
}

} // namespace Velt
