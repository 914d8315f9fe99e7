#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Velt {

// Option word of the search and replace operations.
struct TStringSearchFlags {
    enum : unsigned int {
        kNoCase = 1,     // ASCII letters compare without case; other code points exactly
        kAll = 2,        // Replace: every occurrence
        kBackward = 4,   // search from the start towards the beginning
        kIndexAfter = 8, // the index returned lies after the match
        kAnchored = 16,  // only the start position is tested
    };

    TStringSearchFlags(
        unsigned int a = 0, unsigned int b = 0, unsigned int c = 0, unsigned int d = 0, unsigned int e = 0)
        : value(a | b | c | d | e)
    {}
    // Takes a new option word in place of the given one.
    TStringSearchFlags(TStringSearchFlags /*replaced*/, unsigned int flags) : value(flags) {}

    bool Has(unsigned int bit) const { return (value & bit) != 0; }

    unsigned int value;
};

struct TStringBuffer;
struct FormatState;

namespace VgStringDetail {

// The leading fields of a string's record: the text and its byte count, which the inline
// accessors and comparisons below read.
struct RecordHead {
    char* data;
    int byteLength;
};

// The collation handler in use: 0 until looked up on the first comparison, kNoCollateHandler
// while there is none (comparisons then compare bytes inline), else the handler's address.
extern std::atomic<std::uintptr_t> collateState;
const std::uintptr_t kNoCollateHandler = 1;

inline bool ComparesBytes()
{
    return collateState.load(std::memory_order_acquire) == kNoCollateHandler;
}

} // namespace VgStringDetail

// The engine's string: a handle to a shared, reference-counted, copy-on-write buffer of
// UTF-8 text. A null handle is the empty string. Lengths and positions are counted in
// characters (code points); ByteLength gives bytes.
//
// Threads: the shared count changes atomically, so handles may be copied and released on
// any thread, and every edit detaches from a shared buffer first. A handle object itself
// belongs to one thread at a time: give another thread its own copy. Reads that move the
// buffer's position cache (CharAt, Mid, the searches, the number conversions) detach that
// copy when it is read on a thread other than the buffer's creator.
class TString {
public:
    // The default start of every search: character 0 forward, the last character backward.
    static const int kNaturalStart = -100000000;

    TString() = default;
    TString(const char* text);
    TString(const char* bytes, int count);
    // One character; a code point that EncodeUtf8Char refuses (or 0) gives a null string.
    explicit TString(unsigned int codePoint);
    TString(const TString& other);
    TString(TString&& other) noexcept;
    ~TString();

    TString& operator=(const TString& other);
    TString& operator=(TString&& other) noexcept;
    TString& operator=(const char* text);
    TString& Assign(const char* bytes, int count);

    const char* c_str() const { return m_buffer != nullptr ? Head()->data : ""; }
    int Length() const;
    int ByteLength() const { return m_buffer != nullptr ? Head()->byteLength : 0; }
    bool IsEmpty() const { return ByteLength() == 0; }
    bool IsAscii() const;
    // The code point at a character index (negative counts from the end); 0 at or past
    // the end.
    unsigned int CharAt(int index) const;

    // Three-way comparison; flag bit 1 compares ASCII letters without case. The collation
    // module, when present, decides for every non-empty pair.
    int Compare(const TString& other, TStringSearchFlags flags = 0) const
    {
        // Two texts compared byte by byte without a call but memcmp's; everything else (a
        // null or empty text, the case-insensitive form, a collation module) out of line.
        const VgStringDetail::RecordHead* mine = Head();
        const VgStringDetail::RecordHead* theirs = other.Head();
        if (mine == nullptr || theirs == nullptr || mine == theirs || mine->byteLength == 0
            || theirs->byteLength == 0 || flags.Has(TStringSearchFlags::kNoCase)
            || !VgStringDetail::ComparesBytes()) {
            return CompareInGeneral(other, flags);
        }
        const int length = mine->byteLength;
        const int otherLength = theirs->byteLength;
        const int result = std::memcmp(
            mine->data, theirs->data, static_cast<std::size_t>(length < otherLength ? length : otherLength));
        if (result != 0) {
            return result < 0 ? -1 : 1;
        }
        return (length > otherLength) - (length < otherLength);
    }

    TString& operator+=(const TString& other);
    TString& Append(const char* bytes, int count);
    TString& AppendChar(unsigned int codePoint);
    TString& Insert(int index, const TString& text);
    TString& Erase(int start, int count);
    TString& MakeLower();
    TString& Replace(const TString& find, const TString& replacement, TStringSearchFlags flags = 0,
        int start = kNaturalStart);

    int FindChar(unsigned int codePoint, TStringSearchFlags flags = 0, int start = kNaturalStart) const;
    int Find(const TString& needle, TStringSearchFlags flags = 0, int start = kNaturalStart) const;
    int FindFirstOf(const TString& set, int start = kNaturalStart) const;
    // Whether the text's last bytes are the tail's, byte for byte (an empty tail ends every text).
    bool EndsWith(const char* tail) const;

    // count -1 stands for the rest of the text.
    TString Mid(int start, int count = -1) const;
    int ToInt(int index = 0) const;
    long ToLong(int index = 0, int base = 10) const;
    float ToFloat(int index = 0) const;

    static TString Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // The type-safe formatter: a printf-style format plus one to five typed arguments
    // (conversions "cdieEfgGosuxXpn" and numbered references %1% to %9%). Defined in
    // TStringFormat.h, which this header includes.
    template <typename... Args>
    static TString Format(const TString& format, Args&&... args);
    // The same for a NUL-terminated format, which saves building a string of it.
    template <typename... Args>
    static TString Format(const char* format, Args&&... args);
    // The format with every "%%" turned into "%".
    static TString FormatNoArgs(const TString& format);

private:
    explicit TString(TStringBuffer* buffer) : m_buffer(buffer) {}

    void Release();
    void DetachForEdit();
    void DetachForRead() const;
    int ByteOffsetOf(int charIndex) const;
    int CharIndexAt(int byteOffset, int knownIndex, int knownOffset) const;
    int NormalizeIndex(int index) const;
    int ResolveStart(int start, bool backward) const;
    int FindMatch(const TString& needle, TStringSearchFlags flags, int start, int& byteOffset) const;
    bool MatchesAt(int byteOffset, const TString& needle, bool noCase) const;
    // Mid's record (null for an empty result) by the general way.
    TStringBuffer* MidInGeneral(int start, int count) const;
    int FindByteFrom(unsigned char wanted, TStringSearchFlags flags, int start) const;
    int FindCharInGeneral(unsigned int codePoint, TStringSearchFlags flags, int start) const;
    int FindInRegularText(const char* needle, int needleBytes, bool noCase, bool backward, int from, int last,
        int& byteOffset) const;
    // Equality: equal byte lengths and Compare 0, tested inline while bytes decide.
    bool Equals(const TString& other) const
    {
        const VgStringDetail::RecordHead* mine = Head();
        const VgStringDetail::RecordHead* theirs = other.Head();
        const int length = ByteLength();
        if (mine == theirs || length != other.ByteLength()) {
            return mine == theirs;
        }
        if (length == 0 || !VgStringDetail::ComparesBytes()) {
            return EqualsInGeneral(other);
        }
        return std::memcmp(mine->data, theirs->data, static_cast<std::size_t>(length)) == 0;
    }
    bool EqualsInGeneral(const TString& other) const;
    int CompareInGeneral(const TString& other, TStringSearchFlags flags) const;
    // The record's leading fields (TStringBuffer begins with them).
    const VgStringDetail::RecordHead* Head() const
    {
        return reinterpret_cast<const VgStringDetail::RecordHead*>(m_buffer);
    }
    void SpliceBytes(
        int editCharIndex, int byteStart, int byteCount, const char* bytes, int count, int minCapacity = 0);
    void SetCharCount(int count);
    int KnownCharCount() const;
    const char* TextFrom(int index) const;

    friend struct FormatState; // walks the format through the position cache
    friend bool operator==(const TString& a, const TString& b);

    // Mutable: reads on a foreign thread swap the handle to a private copy.
    mutable TStringBuffer* m_buffer = nullptr;
};

TString operator+(const TString& a, const TString& b);
TString operator+(const TString& a, unsigned int codePoint);

inline bool operator==(const TString& a, const TString& b)
{
    return a.Equals(b);
}

inline bool operator!=(const TString& a, const TString& b)
{
    return a.Compare(b) != 0;
}

inline bool operator<(const TString& a, const TString& b)
{
    return a.Compare(b) < 0;
}

} // namespace Velt

#include "core/foundation/TStringFormat.h"
