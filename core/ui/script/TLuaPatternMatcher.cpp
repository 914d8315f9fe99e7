/*
 * Matches Lua patterns by backtracking. GetStartItem and NextStart can skip positions where no
 * match can start; Match then resets captures and depth and runs MatchItems. That walks the
 * pattern in a loop and recurses, directly or through the expand and capture functions, where a
 * choice may have to be undone. Null means no match on this path and lets the caller try another,
 * while a thrown TFailure ends the whole attempt. Captures are rolled back on failure; the step
 * countdown runs on from call to call.
 */
#include "core/ui/script/TLuaPatternMatcher.h"

#include <cstring>

namespace Velt {

namespace {

const char kEscape = '%';

int ByteAt(const char* at)
{
    // Plain char may be signed: byte 0xE9 must index the class tables as 233, not as a negative
    // number.
    return static_cast<unsigned char>(*at);
}

bool IsDigitByte(int c)
{
    return c >= '0' && c <= '9';
}

// Character classes of the bytes, ASCII only.
enum ClassBit : unsigned char {
    kClassControl = 1,
    kClassSpace = 2,
    kClassPunctuation = 4,
    kClassDigit = 8,
    // Set for a to f in either case, besides the case bit. Digits lack it, so %x asks for the
    // digit bit too.
    kClassHexLetter = 16,
    kClassUpper = 32,
    kClassLower = 64,
    kClassZero = 128,
};

struct ClassTables {
    unsigned char bitsOfByte[256];
    // The bits that a class letter after '%' stands for (either case); 0 for no class.
    unsigned char bitsOfLetter[256];
};

// The order of the tests matters: the last line sees only bytes that are no control, space, digit
// or letter. '\n' gets control and space, 'C' gets upper and hex letter, and 200 gets no bit.
constexpr unsigned char BitsOf(int c)
{
    if (c == 0) {
        return kClassZero | kClassControl;
    }
    if (c < ' ' || c == 127) {
        return kClassControl | ((c >= '\t' && c <= '\r') ? kClassSpace : 0);
    }
    if (c == ' ') {
        return kClassSpace;
    }
    if (c >= '0' && c <= '9') {
        return kClassDigit;
    }
    if (c >= 'a' && c <= 'z') {
        return kClassLower | (c <= 'f' ? kClassHexLetter : 0);
    }
    if (c >= 'A' && c <= 'Z') {
        return kClassUpper | (c <= 'F' ? kClassHexLetter : 0);
    }
    return c < 127 ? kClassPunctuation : 0;
}

constexpr unsigned char BitsOfLetter(int letter)
{
    // Both cases of a letter get the same bits; MatchesClass makes the complement.
    switch (letter >= 'A' && letter <= 'Z' ? letter - 'A' + 'a' : letter) {
    case 'a':
        return kClassUpper | kClassLower;
    case 'c':
        return kClassControl;
    case 'd':
        return kClassDigit;
    case 'g':
        return kClassPunctuation | kClassDigit | kClassUpper | kClassLower;
    case 'l':
        return kClassLower;
    case 'p':
        return kClassPunctuation;
    case 's':
        return kClassSpace;
    case 'u':
        return kClassUpper;
    case 'w':
        return kClassDigit | kClassUpper | kClassLower;
    case 'x':
        return kClassDigit | kClassHexLetter;
    case 'z':
        return kClassZero;
    default:
        return 0;
    }
}

constexpr ClassTables MakeClassTables()
{
    ClassTables tables{};
    for (int c = 0; c < 256; ++c) {
        tables.bitsOfByte[c] = BitsOf(c);
        tables.bitsOfLetter[c] = BitsOfLetter(c);
    }
    return tables;
}

constexpr ClassTables kClassTables = MakeClassTables();

// The class letter after '%' (a, c, d, g, l, p, s, u, w, x, z; upper case for the
// complement); any other character stands for itself.
inline bool MatchesClass(int c, int letter)
{
    const unsigned char bits = kClassTables.bitsOfLetter[letter];
    if (bits == 0) {
        return letter == c;
    }
    const bool inClass = (kClassTables.bitsOfByte[c] & bits) != 0;
    // For %S and a space the byte has the space bit, so inClass is true and the upper-case letter
    // turns the answer to false.
    return letter >= 'a' ? inClass : !inClass;
}

// The set from '[' at p to its ']' at end.
bool MatchesSet(int c, const char* p, const char* end)
{
    // The answer for a byte that some member matches; a leading '^' turns it round.
    bool inside = true;
    if (*(p + 1) == '^') {
        inside = false;
        ++p;
    }
    while (++p < end) {
        if (*p == kEscape) {
            ++p;
            if (MatchesClass(c, ByteAt(p))) {
                return inside;
            }
        } else if (*(p + 1) == '-' && p + 2 < end) {
            // A range needs an upper end before the ']', so in [a-] the '-' stands for itself.
            // Moving p to the upper end makes the loop go on behind the range.
            p += 2;
            if (ByteAt(p - 2) <= c && c <= ByteAt(p)) {
                return inside;
            }
        } else if (ByteAt(p) == c) {
            return inside;
        }
    }
    return !inside;
}

// Just past the single-character class that starts at p.
const char* ClassEnd(const char* p)
{
    switch (*p++) {
    case kEscape:
        if (*p == '\0') {
            throw TLuaPatternMatcher::TFailure{"malformed pattern (ends with '%')"};
        }
        return p + 1;
    case '[':
        if (*p == '^') {
            ++p;
        }
        // The body runs before the test, so a ']' right after '[' or '[^' is a member: []a] ends
        // at its second ']'.
        do {
            if (*p == '\0') {
                throw TLuaPatternMatcher::TFailure{"malformed pattern (missing ']')"};
            }
            // The character after '%' is skipped with it, so [%]] ends at the second ']'. A zero
            // byte is not skipped, which lets the check above find it and throw instead of reading
            // past the pattern.
            if (*(p++) == kEscape && *p != '\0') {
                ++p;
            }
        } while (*p != ']');
        return p + 1;
    default:
        return p;
    }
}

} // namespace

TLuaPatternMatcher::TLuaPatternMatcher(
    const char* subject, std::size_t length, TChargeFunction charge, void* context)
    : m_subject(subject), m_subjectEnd(subject + length), m_charge(charge), m_context(context)
{}

bool TLuaPatternMatcher::HasSpecials(const char* pattern, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i) {
        switch (pattern[i]) {
        case '^':
        case '$':
        case '*':
        case '+':
        case '?':
        case '.':
        case '(':
        case '[':
        case '%':
        case '-':
            return true;
        default:
            break;
        }
    }
    return false;
}

inline void TLuaPatternMatcher::Step(std::size_t steps)
{
    m_stepsUntilCharge -= static_cast<long long>(steps);
    if (m_stepsUntilCharge > 0) {
        return;
    }
    // The countdown is zero or less at this point, so the excess is charged too: with 10 steps
    // left, Step(25) makes it -15 and done is 65536 + 15 = 65551.
    const long long done = kStepsPerCharge - m_stepsUntilCharge;
    // Reset before the charge, because a throw below would otherwise leave the countdown used up.
    m_stepsUntilCharge = kStepsPerCharge;
    if (const char* stop = m_charge(m_context, done)) {
        throw TFailure{stop};
    }
}

// The caller makes sure that s lies before the subject's end and that ep is ClassEnd(p); for a
// set, ep - 1 is then its ']'.
inline bool TLuaPatternMatcher::MatchesSingle(const char* s, const char* p, const char* ep) const
{
    const int c = ByteAt(s);
    switch (*p) {
    case '.':
        return true;
    case kEscape:
        return MatchesClass(c, ByteAt(p + 1));
    case '[':
        return MatchesSet(c, p, ep - 1);
    default:
        return ByteAt(p) == c;
    }
}

const char* TLuaPatternMatcher::FindPlain(const char* from, const char* text, std::size_t length)
{
    if (length == 0) {
        return from;
    }
    if (length > static_cast<std::size_t>(m_subjectEnd - from)) {
        return nullptr;
    }
    // The last start where the whole text still fits. With 10 bytes of subject and a length of 3
    // it is offset 7, so a search from offset 0 looks at 8 bytes for the first character.
    const char* last = m_subjectEnd - length;
    for (const char* at = from; at <= last; ++at) {
        at = static_cast<const char*>(std::memchr(at, *text, static_cast<std::size_t>(last - at) + 1));
        if (at == nullptr) {
            return nullptr;
        }
        std::size_t same = 1;
        while (same < length && at[same] == text[same]) {
            ++same;
        }
        Step(same);
        if (same == length) {
            return at;
        }
    }
    return nullptr;
}

TLuaPatternMatcher::TStartItem TLuaPatternMatcher::GetStartItem(const char* pattern)
{
    const char* p = pattern;
    // Opening a capture consumes nothing, so parentheses are passed over: the start item of (()a
    // is the 'a'.
    while (*p == '(') {
        p += *(p + 1) == ')' ? 2 : 1;
    }
    // These can match without consuming a byte, or, like '.', match every byte, so looking for
    // them would skip nothing.
    switch (*p) {
    case '\0':
    case ')':
    case '$':
    case '.':
        return TStartItem{nullptr, nullptr};
    case kEscape:
        // %b, %f and back references are not single-character items, and ClassEnd would misread
        // them.
        if (*(p + 1) == 'b' || *(p + 1) == 'f' || IsDigitByte(ByteAt(p + 1))) {
            return TStartItem{nullptr, nullptr};
        }
        break;
    default:
        break;
    }
    const char* ep = nullptr;
    try {
        ep = ClassEnd(p);
    } catch (const TFailure&) {
        // Without a start item nothing is skipped, and Match itself reports the malformed pattern.
        return TStartItem{nullptr, nullptr};
    }
    // A '+' is not in this list, because a+ still has to start with an 'a'.
    if (*ep == '*' || *ep == '?' || *ep == '-') {
        return TStartItem{nullptr, nullptr};
    }
    return TStartItem{p, ep};
}

const char* TLuaPatternMatcher::NextStart(const char* from, const TStartItem& start) const
{
    if (start.item == nullptr || from >= m_subjectEnd) {
        return from;
    }
    // An item of one byte is a literal: GetStartItem gives none for '.', and sets and '%' items
    // are longer. That lets memchr do the search.
    if (start.itemEnd == start.item + 1) {
        const void* found = std::memchr(from, *start.item, static_cast<std::size_t>(m_subjectEnd - from));
        return static_cast<const char*>(found);
    }
    while (from < m_subjectEnd && !MatchesSingle(from, start.item, start.itemEnd)) {
        ++from;
    }
    return from < m_subjectEnd ? from : nullptr;
}

const char* TLuaPatternMatcher::Match(const char* position, const char* pattern)
{
    // A TFailure leaves both values as they stood at the throw, so each match starts them afresh.
    // The step countdown is kept, so that work adds up over many start positions.
    m_level = 0;
    m_depth = 0;
    return MatchItems(position, pattern);
}

// Items that match in place (plain characters, %b, %f, back references, '?') continue the
// loop; the others recurse.
const char* TLuaPatternMatcher::MatchItems(const char* s, const char* p)
{
    // Every return below goes through Leave, which undoes this count; a throw does not, and relies
    // on the reset in Match.
    if (++m_depth > kMaxDepth) {
        throw TFailure{"pattern too complex"};
    }
    for (;;) {
        Step();
        switch (*p) {
        case '(':
            if (*(p + 1) == ')') {
                return Leave(StartCapture(s, p + 2, kPosition));
            }
            return Leave(StartCapture(s, p + 1, kUnfinished));
        case ')':
            return Leave(EndCapture(s, p + 1));
        case '\0':
            return Leave(s);
        case '$':
            // Only a '$' at the very end is an anchor; elsewhere it is matched as a plain
            // character.
            if (*(p + 1) == '\0') {
                return Leave(s == m_subjectEnd ? s : nullptr);
            }
            break;
        case kEscape:
            if (*(p + 1) == 'b') {
                s = MatchBalance(s, p + 2);
                if (s == nullptr) {
                    return Leave(nullptr);
                }
                // Passes '%', 'b' and the two delimiters; MatchBalance has thrown if either of
                // them was missing.
                p += 4;
                continue;
            }
            if (*(p + 1) == 'f') {
                // p now stands at the set, where MatchFrontier checks for the '[' before ClassEnd
                // passes it. s stays, since a frontier consumes nothing.
                p += 2;
                if (!MatchFrontier(s, p)) {
                    return Leave(nullptr);
                }
                p = ClassEnd(p);
                continue;
            }
            if (IsDigitByte(ByteAt(p + 1))) {
                s = MatchBackReference(s, ByteAt(p + 1));
                if (s == nullptr) {
                    return Leave(nullptr);
                }
                p += 2;
                continue;
            }
            break;
        default:
            break;
        }
        // A single-character item with its quantifier.
        const char* ep = ClassEnd(p);
        // The bounds test comes first, so nothing is read at the subject's end; an item with '?',
        // '*' or '-' can still match empty there.
        const bool matched = s < m_subjectEnd && MatchesSingle(s, p, ep);
        switch (*ep) {
        case '?':
            // Taking the item is tried first, in a recursion so that it can be undone. If the rest
            // fails, the loop goes on from the same s without the item.
            if (matched) {
                if (const char* end = MatchItems(s + 1, ep + 1)) {
                    return Leave(end);
                }
            }
            p = ep + 1;
            continue;
        case '*':
            return Leave(MaxExpand(s, p, ep));
        case '+':
            // The required first byte is taken here, so MaxExpand can give back only the ones
            // after it.
            return Leave(matched ? MaxExpand(s + 1, p, ep) : nullptr);
        case '-':
            return Leave(MinExpand(s, p, ep));
        default:
            if (!matched) {
                return Leave(nullptr);
            }
            ++s;
            p = ep;
        }
    }
}

// %f followed by a set at p: the position lies between a byte outside the set and one
// inside it (the subject's ends count as zero bytes).
bool TLuaPatternMatcher::MatchFrontier(const char* s, const char* p) const
{
    if (*p != '[') {
        throw TFailure{"missing '[' after '%f' in pattern"};
    }
    const char* setEnd = ClassEnd(p) - 1;
    // For %f[%a] on " ab" the match is at offset 1: the space is outside the set and 'a' is
    // inside. On "ab" it is at offset 0, where the zero counts as the byte before.
    const int previous = s == m_subject ? 0 : ByteAt(s - 1);
    const int current = s < m_subjectEnd ? ByteAt(s) : 0;
    return !MatchesSet(previous, p, setEnd) && MatchesSet(current, p, setEnd);
}

const char* TLuaPatternMatcher::MaxExpand(const char* s, const char* p, const char* ep)
{
    std::ptrdiff_t count = 0;
    while (s + count < m_subjectEnd && MatchesSingle(s + count, p, ep)) {
        ++count;
    }
    Step(static_cast<std::size_t>(count));
    // The longest run is tried first, then one byte is given back at a time: a*ab on "aaab" counts
    // 3, fails there and matches with 2. count is signed because the loop ends at -1, after trying
    // an empty run.
    for (; count >= 0; --count) {
        if (const char* end = MatchItems(s + count, ep + 1)) {
            return end;
        }
    }
    return nullptr;
}

const char* TLuaPatternMatcher::MinExpand(const char* s, const char* p, const char* ep)
{
    for (;;) {
        // The rest is tried before another byte is taken, so the shortest run wins: .-b on "aab"
        // tries offsets 0, 1 and 2 and ends at 3.
        if (const char* end = MatchItems(s, ep + 1)) {
            return end;
        }
        if (s < m_subjectEnd && MatchesSingle(s, p, ep)) {
            ++s;
        } else {
            return nullptr;
        }
    }
}

const char* TLuaPatternMatcher::StartCapture(const char* s, const char* p, std::ptrdiff_t what)
{
    if (m_level >= kMaxCaptures) {
        throw TFailure{"too many captures"};
    }
    m_captures[m_level] = TCapture{s, what};
    ++m_level;
    const char* end = MatchItems(s, p);
    // A failed path gives its slot back, so that another path can use it. After a match the level
    // stays, as GetCaptureCount reports it.
    if (end == nullptr) {
        --m_level;
    }
    return end;
}

const char* TLuaPatternMatcher::EndCapture(const char* s, const char* p)
{
    const int level = CaptureToClose();
    m_captures[level].length = s - m_captures[level].start;
    const char* end = MatchItems(s, p);
    if (end == nullptr) {
        // Opened again, so that backtracking can close it elsewhere: (a*)ab on "aab" first closes
        // with length 2, fails, and then closes with length 1.
        m_captures[level].length = kUnfinished;
    }
    return end;
}

int TLuaPatternMatcher::CaptureToClose() const
{
    // Searching from the newest capture closes the innermost open one first. Position captures
    // hold kPosition and are passed over.
    for (int level = m_level - 1; level >= 0; --level) {
        if (m_captures[level].length == kUnfinished) {
            return level;
        }
    }
    throw TFailure{"invalid pattern capture"};
}

// %b followed by the opening and the closing character, at p.
const char* TLuaPatternMatcher::MatchBalance(const char* s, const char* p)
{
    if (*p == '\0' || *(p + 1) == '\0') {
        throw TFailure{"unbalanced pattern"};
    }
    if (s >= m_subjectEnd || *s != *p) {
        return nullptr;
    }
    const char open = *p;
    const char close = *(p + 1);
    int depth = 1;
    while (++s < m_subjectEnd) {
        Step();
        // The closing character is tested first, so that equal delimiters end at their second
        // occurrence instead of nesting. For %b() on "(a(b)c)d" the depth goes 1, 2, 1, 0 and the
        // match ends at offset 7.
        if (*s == close) {
            if (--depth == 0) {
                return s + 1;
            }
        } else if (*s == open) {
            ++depth;
        }
    }
    return nullptr;
}

int TLuaPatternMatcher::CheckCapture(int digit) const
{
    // '1' is index 0, while '0' gives -1 and throws. A capture that is still open, as in (a%1),
    // has no length yet and throws too.
    const int level = digit - '1';
    if (level < 0 || level >= m_level || m_captures[level].length == kUnfinished) {
        throw TFailure{"invalid capture index"};
    }
    return level;
}

const char* TLuaPatternMatcher::MatchBackReference(const char* s, int digit)
{
    const TCapture& capture = m_captures[CheckCapture(digit)];
    // A position capture's length reads as huge and never fits.
    const auto length = static_cast<std::size_t>(capture.length);
    if (static_cast<std::size_t>(m_subjectEnd - s) < length) {
        return nullptr;
    }
    // The length is known to fit in the rest of the subject, so memcmp stays inside it. An empty
    // capture matches without moving s.
    Step(length);
    return std::memcmp(capture.start, s, length) == 0 ? s + length : nullptr;
}

} // namespace Velt
