#include "core/foundation/TString.h"

#include "core/foundation/ByteSearch.h"
#include "core/foundation/TDllCollateHandler.h"
#include "core/foundation/TStringAllocation.h"
#include "core/foundation/TStringRecordPool.h"
#include "core/foundation/Utf8.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

namespace Velt {

// The shared record behind a handle. The text follows the record in the same allocation.
struct TStringBuffer {
    // The text and its byte count come first: the inline comparisons of TString.h read them.
    VgStringDetail::RecordHead head;
    std::atomic<int> refCount;
    // -1 while not counted. Atomic (relaxed) because handles on several threads may fill in
    // the same lazily counted value.
    std::atomic<int> charCount;
    int capacity;
    // The last character index whose byte offset was computed (high half) and that offset
    // (low half), kept in one word so that a reader never sees half of an update.
    std::atomic<std::uint64_t> cachedPosition;
    // The creating thread (CurrentThreadKey).
    std::uintptr_t ownerThread;
    // What the text is (a TextForm), classified on first demand and kept through the edits
    // that can tell. Position work on ASCII and valid text needs no walk.
    std::atomic<int> textForm;
    // The byte offset of every character of a valid text and, after the last, the byte length:
    // one word a character, so that any character index costs one load from here. Built when
    // a walk would be long (see WalksRatherThanIndexes) and dropped by every edit that moves
    // bytes (null until then). Published once; a reader that loses the race to build it frees
    // its own.
    std::atomic<std::uint32_t*> charOffsets;
};

static_assert(std::is_standard_layout<TStringBuffer>::value && offsetof(TStringBuffer, head) == 0,
    "a record must be readable through its head");

namespace VgStringDetail {

std::atomic<std::uintptr_t> collateState{0};

} // namespace VgStringDetail

namespace {

enum TextForm : int {
    kFormUnknown = 0,
    kFormAscii = 1,     // all bytes 0x01-0x7F, character count kept right
    kFormValid = 2,     // shortest-form UTF-8 without NUL bytes, character count kept right
    kFormIrregular = 3, // anything else: the character walks of the general paths decide
};

const int kMinimumCapacity = 16;
const int kScratchBytes = 4096;
// The longest walk that a lookup of a character index makes in a valid text without
// charOffsets.
const int kLongestWalk = 16;

// Initial-exec, as the record pool's stack (see TStringRecordPool.h).
__attribute__((tls_model("initial-exec"))) thread_local char tThreadKeyByte;

// Tells the running threads apart without a call: the address of a byte of the calling
// thread's own storage. A thread that starts after another ended may get that one's key, but
// two threads that run at the same time never share one, which is all the detaching of
// reads needs.
std::uintptr_t CurrentThreadKey()
{
    return reinterpret_cast<std::uintptr_t>(&tThreadKeyByte);
}

std::atomic<TStringAllocator> s_longAllocator{nullptr};

// Memory for a long record or an index table; throws std::bad_alloc when there is none.
void* AllocateLong(std::size_t bytes)
{
    const TStringAllocator allocator = s_longAllocator.load(std::memory_order_relaxed);
    void* const block = allocator != nullptr ? allocator(bytes) : std::malloc(bytes);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    return block;
}

// Whether a record of this capacity lives in a block of the record pool.
bool IsPooled(int capacity)
{
    return sizeof(TStringBuffer) + static_cast<size_t>(capacity) <= TStringRecordPool::kBlockBytes;
}

// Makes a block into a record whose text the caller writes: every field is stored once, with
// the lengths and form given (no other thread sees the record yet).
__attribute__((always_inline)) inline TStringBuffer* InitRecord(
    void* block, int capacity, int byteLength, int chars, int form)
{
    auto* buffer = new (block) TStringBuffer;
    buffer->head.data = reinterpret_cast<char*>(buffer + 1);
    buffer->head.byteLength = byteLength;
    buffer->refCount.store(1, std::memory_order_relaxed);
    buffer->charCount.store(chars, std::memory_order_relaxed);
    buffer->capacity = capacity;
    buffer->cachedPosition.store(0, std::memory_order_relaxed);
    buffer->ownerThread = CurrentThreadKey();
    buffer->textForm.store(form, std::memory_order_relaxed);
    buffer->charOffsets.store(nullptr, std::memory_order_relaxed);
    return buffer;
}

__attribute__((always_inline)) inline TStringBuffer* NewRecord(int capacity, int byteLength, int chars, int form)
{
    void* const block = IsPooled(capacity) ? TStringRecordPool::Take()
                                           : AllocateLong(sizeof(TStringBuffer) + static_cast<size_t>(capacity));
    return InitRecord(block, capacity, byteLength, chars, form);
}

// A new record of an empty text.
__attribute__((always_inline)) inline TStringBuffer* NewBuffer(int capacity)
{
    TStringBuffer* const buffer = NewRecord(capacity, 0, -1, kFormUnknown);
    buffer->head.data[0] = '\0';
    return buffer;
}

bool IsRegular(int form)
{
    return form == kFormAscii || form == kFormValid;
}

// The form of the text after joining two pieces of known forms: ASCII and valid text join
// into valid text; anything else is classified again.
int JoinedForm(int a, int b)
{
    if (!IsRegular(a) || !IsRegular(b)) {
        return kFormUnknown;
    }
    return a == kFormAscii && b == kFormAscii ? kFormAscii : kFormValid;
}

// The form of what is left after removing whole characters: ASCII and valid text stay so.
int RemainingForm(int form)
{
    return IsRegular(form) ? form : kFormUnknown;
}

int KnownForm(const TStringBuffer* buffer)
{
    return buffer != nullptr ? buffer->textForm.load(std::memory_order_acquire) : kFormAscii;
}

void SetForm(TStringBuffer* buffer, int form)
{
    buffer->textForm.store(form, std::memory_order_release);
}

// Classifies a record's text for FormOf on first demand. The character count is filled in on
// the way; a kept count that disagrees with the text (counts add up through edits of
// irregular text) makes the text irregular, so that the general paths keep deciding.
__attribute__((noinline)) int ClassifyForm(TStringBuffer* buffer)
{
    int form = kFormUnknown;
    int chars = 0;
    const Utf8Form shape = Utf8Classify(buffer->head.data, buffer->head.byteLength, chars);
    if (shape == Utf8Form::kIrregular) {
        form = kFormIrregular;
    } else {
        int kept = buffer->charCount.load(std::memory_order_relaxed);
        if (kept < 0) {
            buffer->charCount.store(chars, std::memory_order_relaxed);
            kept = chars;
        }
        form = kept != chars ? kFormIrregular : (shape == Utf8Form::kAscii ? kFormAscii : kFormValid);
    }
    SetForm(buffer, form);
    return form;
}

// Only the first demand classifies: the searches ask on every call.
int FormOf(TStringBuffer* buffer)
{
    if (buffer == nullptr) {
        return kFormAscii;
    }
    const int form = buffer->textForm.load(std::memory_order_acquire);
    return form != kFormUnknown ? form : ClassifyForm(buffer);
}

// The UTF-8 form of any code point up to U+10FFFF, the ones EncodeUtf8Char refuses included:
// texts may hold them. 0 for 0 and above U+10FFFF, which no character of a valid text is.
int EncodeForSearch(unsigned int codePoint, char* out)
{
    if (codePoint == 0 || codePoint > 0x10FFFF) {
        return 0;
    }
    const int length = EncodeUtf8Char(codePoint, out);
    if (length > 0) {
        return length;
    }
    out[0] = static_cast<char>(0xE0 | (codePoint >> 12));
    out[1] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (codePoint & 0x3F));
    return 3;
}

// Drops the character offsets: the record's bytes are about to move.
void DropCharOffsets(TStringBuffer* buffer)
{
    std::free(buffer->charOffsets.exchange(nullptr, std::memory_order_acq_rel));
}

__attribute__((always_inline)) inline void FreeBuffer(TStringBuffer* buffer)
{
    if (std::uint32_t* const offsets = buffer->charOffsets.load(std::memory_order_acquire)) {
        std::free(offsets);
    }
    const bool pooled = IsPooled(buffer->capacity);
    buffer->~TStringBuffer();
    if (pooled) {
        TStringRecordPool::Give(buffer);
    } else {
        std::free(buffer);
    }
}

// Drops one handle's share of a record; the last share frees it. A count of 1 seen here is
// the caller's own: no other handle exists that could copy the record meanwhile, so the sole
// owner frees it without the locked decrement.
__attribute__((always_inline)) inline void ReleaseRecord(TStringBuffer* buffer)
{
    if (buffer != nullptr
        && (buffer->refCount.load(std::memory_order_acquire) == 1
            || buffer->refCount.fetch_sub(1, std::memory_order_acq_rel) == 1)) {
        FreeBuffer(buffer);
    }
}

// The charOffsets of a valid text of the given character count, built on first demand: the
// offset of each character's lead byte, then the byte length for the index `chars`.
__attribute__((noinline)) const std::uint32_t* BuildCharOffsets(TStringBuffer* buffer, int chars)
{
    auto* const offsets
        = static_cast<std::uint32_t*>(AllocateLong(sizeof(std::uint32_t) * (static_cast<size_t>(chars) + 1)));
    const auto* const data = reinterpret_cast<const unsigned char*>(buffer->head.data);
    const int length = buffer->head.byteLength;
    int index = 0;
    for (int offset = 0; offset < length && index < chars; ++offset) {
        if ((data[offset] & 0xC0) != 0x80) {
            offsets[index++] = static_cast<std::uint32_t>(offset);
        }
    }
    for (; index <= chars; ++index) {
        offsets[index] = static_cast<std::uint32_t>(length);
    }
    std::uint32_t* expected = nullptr;
    if (!buffer->charOffsets.compare_exchange_strong(
            expected, offsets, std::memory_order_acq_rel, std::memory_order_acquire)) {
        std::free(offsets);
        return expected;
    }
    return offsets;
}

// The byte offset of a character of a valid text (index 0 to the character count) through the
// text's charOffsets.
__attribute__((always_inline)) inline int IndexedOffset(const std::uint32_t* offsets, int charIndex)
{
    return static_cast<int>(offsets[static_cast<unsigned int>(charIndex)]);
}

// Whether a position of a valid text without charOffsets is found by a walk of the given number
// of characters rather than through charOffsets built for it: building costs about one walk
// over the whole text, so a walk goes on while it is short and a small part of the text.
bool WalksRatherThanIndexes(int walkChars, int textChars)
{
    return textChars <= kLongestWalk || (walkChars < kLongestWalk && walkChars * kLongestWalk < textChars);
}

// Copies up to 32 bytes without a call: a word or two from each end, overlapping in the middle.
__attribute__((always_inline)) inline void CopyShortBytes(char* to, const char* from, int count)
{
    if (count > 16) {
        std::uint64_t words[4];
        std::memcpy(words, from, 16);
        std::memcpy(words + 2, from + count - 16, 16);
        std::memcpy(to, words, 16);
        std::memcpy(to + count - 16, words + 2, 16);
    } else if (count >= 8) {
        std::uint64_t head = 0;
        std::uint64_t tail = 0;
        std::memcpy(&head, from, sizeof(head));
        std::memcpy(&tail, from + count - 8, sizeof(tail));
        std::memcpy(to, &head, sizeof(head));
        std::memcpy(to + count - 8, &tail, sizeof(tail));
    } else {
        for (int i = 0; i < count; ++i) {
            to[i] = from[i];
        }
    }
}

// Copies count bytes; the short pieces that strings are mostly cut into are copied inline,
// cheaper than the call to memcpy.
__attribute__((always_inline)) inline void CopyBytes(char* to, const char* from, int count)
{
    if (count <= 32) {
        CopyShortBytes(to, from, count);
    } else {
        std::memcpy(to, from, static_cast<size_t>(count));
    }
}

// A new record of a piece of text: byteCount bytes from `from`, chars characters of the given
// form.
__attribute__((always_inline)) inline TStringBuffer* PieceRecord(
    const char* from, int byteCount, int chars, int form)
{
    TStringBuffer* const part = NewRecord(std::max(byteCount + 1, kMinimumCapacity), byteCount, chars, form);
    // Written through a local pointer: after a store through char* the compiler would read
    // the record's data field again.
    char* const text = reinterpret_cast<char*>(part + 1);
    CopyBytes(text, from, byteCount);
    text[byteCount] = '\0';
    return part;
}

// PieceRecord in a block of the record pool.
__attribute__((always_inline)) inline TStringBuffer* PooledPieceRecord(
    void* block, const char* from, int byteCount, int capacity, int chars, int form)
{
    TStringBuffer* const part = InitRecord(block, capacity, byteCount, chars, form);
    char* const text = reinterpret_cast<char*>(part + 1);
    CopyShortBytes(text, from, byteCount);
    text[byteCount] = '\0';
    return part;
}

TStringBuffer* BufferFromBytes(const char* bytes, int count, int capacity)
{
    TStringBuffer* const buffer = NewRecord(capacity, count, -1, kFormUnknown);
    char* const text = reinterpret_cast<char*>(buffer + 1);
    CopyBytes(text, bytes, count);
    text[count] = '\0';
    return buffer;
}

std::uint64_t PackPosition(int charIndex, int byteOffset)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(charIndex)) << 32)
        | static_cast<std::uint32_t>(byteOffset);
}

int PackedCharIndex(std::uint64_t packed)
{
    return static_cast<int>(packed >> 32);
}

int PackedByteOffset(std::uint64_t packed)
{
    return static_cast<int>(packed & 0xFFFFFFFFu);
}

// Start of the character that ends at byte p, or -1 when that cannot be told from the
// nearby bytes. Characters step by the length their lead byte announces, so in malformed
// text a byte that looks like a lead may belong to an earlier sequence: a candidate counts
// only when no earlier lead within reach covers it. Valid UTF-8 always succeeds.
int StartOfCharBefore(const char* data, int p)
{
    for (int k = std::min(4, p); k >= 1; --k) {
        const int q = p - k;
        const int bytes = static_cast<unsigned char>(data[q]) < 0xC0 ? 1 : Utf8SequenceBytes(data + q);
        if (q + bytes != p) {
            continue;
        }
        for (int r = std::max(0, q - 3); r < q; ++r) {
            if (static_cast<unsigned char>(data[r]) >= 0xC0 && r + Utf8SequenceBytes(data + r) > q) {
                return -1;
            }
        }
        return q;
    }
    return -1;
}

// CharIndexOfByte in valid text away from the cached position: counts the character starts
// from the nearest known position (the given one, the cached one or the start).
__attribute__((noinline)) int CountCharIndexOfByte(
    TStringBuffer* buffer, std::uint64_t cached, int byteOffset, int knownIndex, int knownOffset)
{
    int fromIndex = knownIndex;
    int fromOffset = knownOffset;
    if (std::abs(PackedByteOffset(cached) - byteOffset) < std::abs(fromOffset - byteOffset)) {
        fromIndex = PackedCharIndex(cached);
        fromOffset = PackedByteOffset(cached);
    }
    if (byteOffset < std::abs(fromOffset - byteOffset)) {
        fromIndex = 0;
        fromOffset = 0;
    }
    const char* data = buffer->head.data;
    const int index = fromOffset <= byteOffset
        ? fromIndex + Utf8CountStarts(data + fromOffset, data + byteOffset)
        : fromIndex - Utf8CountStarts(data + byteOffset, data + fromOffset);
    buffer->cachedPosition.store(PackPosition(index, byteOffset), std::memory_order_relaxed);
    return index;
}

// The character index of a byte offset where a character of ASCII or valid text starts. The
// result becomes the cached position (which it may already be: repeated searches end there).
// Inline, so that the searches pay no call for the cases that need no count.
__attribute__((always_inline)) inline int CharIndexOfByte(
    TStringBuffer* buffer, int byteOffset, int knownIndex, int knownOffset)
{
    if (FormOf(buffer) == kFormAscii) {
        return byteOffset;
    }
    const std::uint64_t cached = buffer->cachedPosition.load(std::memory_order_relaxed);
    if (PackedByteOffset(cached) == byteOffset) {
        return PackedCharIndex(cached);
    }
    return CountCharIndexOfByte(buffer, cached, byteOffset, knownIndex, knownOffset);
}

unsigned char LowerAsciiByte(unsigned char byte)
{
    return (byte >= 'A' && byte <= 'Z') ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

int CompareBytes(const char* a, int aLength, const char* b, int bLength)
{
    const int result = std::memcmp(a, b, static_cast<size_t>(std::min(aLength, bLength)));
    if (result != 0) {
        return result < 0 ? -1 : 1;
    }
    return aLength < bLength ? -1 : (aLength > bLength ? 1 : 0);
}

// Byte comparison with ASCII letters folded, like stricmp.
int CompareBytesNoCase(const char* a, int aLength, const char* b, int bLength)
{
    const int common = std::min(aLength, bLength);
    for (int i = 0; i < common; ++i) {
        const int difference = LowerAsciiByte(static_cast<unsigned char>(a[i]))
            - LowerAsciiByte(static_cast<unsigned char>(b[i]));
        if (difference != 0) {
            return difference;
        }
    }
    return aLength < bLength ? -1 : (aLength > bLength ? 1 : 0);
}

bool EqualBytesNoCase(const char* a, const char* b, int count)
{
    for (int i = 0; i < count; ++i) {
        if (LowerAsciiByte(static_cast<unsigned char>(a[i]))
            != LowerAsciiByte(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

using VgStringDetail::collateState;
using VgStringDetail::kNoCollateHandler;

// Looks for the module on the first comparison of the process and never again; a handler
// installed meanwhile stays.
__attribute__((noinline)) std::uintptr_t LookUpCollateHandler()
{
    static const std::uintptr_t found = [] {
        TDllCollateHandler* handler = LoadCollateHandler().release();
        return handler != nullptr ? reinterpret_cast<std::uintptr_t>(handler) : kNoCollateHandler;
    }();
    std::uintptr_t expected = 0;
    collateState.compare_exchange_strong(expected, found, std::memory_order_acq_rel);
    return collateState.load(std::memory_order_acquire);
}

TDllCollateHandler* ActiveCollateHandler()
{
    std::uintptr_t state = collateState.load(std::memory_order_acquire);
    if (state == kNoCollateHandler) {
        return nullptr;
    }
    if (state == 0) {
        state = LookUpCollateHandler();
    }
    return state == kNoCollateHandler ? nullptr : reinterpret_cast<TDllCollateHandler*>(state);
}

// Whether a read may have to detach (TString::DetachForRead): only shared records do. The
// searches test this first, which spares the common unshared case a call.
bool IsShared(const TStringBuffer* buffer)
{
    return buffer != nullptr && buffer->refCount.load(std::memory_order_acquire) >= 2;
}

int ByteLengthOf(const TStringBuffer* buffer)
{
    return buffer != nullptr ? buffer->head.byteLength : 0;
}

// Counts a record's characters on first demand: classifying counts ASCII and valid text a
// word at a time; the rest is walked.
__attribute__((noinline)) int CountCharsOnce(TStringBuffer* buffer)
{
    FormOf(buffer);
    int count = buffer->charCount.load(std::memory_order_relaxed);
    if (count < 0) {
        count = Utf8CharCount(buffer->head.data);
        buffer->charCount.store(count, std::memory_order_relaxed);
    }
    return count;
}

// TString::Length of a record. The hot paths read the records through these helpers: the
// member accessors are exported functions, which position-independent code may not inline.
int CharCountOf(TStringBuffer* buffer)
{
    if (buffer == nullptr) {
        return 0;
    }
    const int count = buffer->charCount.load(std::memory_order_relaxed);
    return count >= 0 ? count : CountCharsOnce(buffer);
}

// The start of a character of a valid text (its index at most the character count): through
// the text's charOffsets, or a walk from the cached position or from the start while
// WalksRatherThanIndexes.
const char* ValidTextPosition(TStringBuffer* buffer, int charIndex, int cachedIndex, int cachedOffset)
{
    const char* const data = buffer->head.data;
    const std::uint32_t* offsets = buffer->charOffsets.load(std::memory_order_acquire);
    if (offsets == nullptr) {
        const int chars = CharCountOf(buffer);
        const char* const end = data + buffer->head.byteLength;
        const int ahead = charIndex - cachedIndex;
        if (ahead >= 0 && WalksRatherThanIndexes(ahead, chars)) {
            return Utf8SkipForward(data + cachedOffset, end, ahead);
        }
        if (ahead < 0 && WalksRatherThanIndexes(-ahead, chars)) {
            return Utf8SkipBackward(data, data + cachedOffset, -ahead);
        }
        if (WalksRatherThanIndexes(charIndex, chars)) {
            return Utf8SkipForward(data, end, charIndex);
        }
        offsets = BuildCharOffsets(buffer, chars);
    }
    return data + IndexedOffset(offsets, std::min(charIndex, CharCountOf(buffer)));
}

// A negative index counts from the end; still below 0 it becomes 0.
int NormalizedIndex(int index, int length)
{
    if (index < 0) {
        index += length;
        if (index < 0) {
            index = 0;
        }
    }
    return index;
}

// Mid's range in a text of the given length: the start normalised, the count cut to the end
// (-1 for the rest); false when that leaves nothing.
bool CutRange(int& start, int& count, int length)
{
    start = NormalizedIndex(start, length);
    if (start >= length) {
        return false;
    }
    if (count == -1 || count > length - start) {
        count = length - start;
    }
    return count > 0;
}

// The start of a search: the natural start, or the normalised index limited to the length.
int ResolvedStart(int start, bool backward, int length)
{
    if (start == TString::kNaturalStart) {
        return backward ? length - 1 : 0;
    }
    return std::min(NormalizedIndex(start, length), length);
}

// Whether FindChar may look for the code point as one byte, forward: an ASCII character
// other than NUL, searched exactly (folding leaves everything but letters alone) and not
// only at the start.
bool IsPlainByteSearch(unsigned int codePoint, TStringSearchFlags flags)
{
    const unsigned int unplain = TStringSearchFlags::kBackward | TStringSearchFlags::kAnchored;
    if (codePoint == 0 || codePoint >= 0x80 || (flags.value & unplain) != 0) {
        return false;
    }
    const bool letter = (codePoint | 0x20) >= 'a' && (codePoint | 0x20) <= 'z';
    return !(letter && flags.Has(TStringSearchFlags::kNoCase));
}

int ClampToInt(long value)
{
    return static_cast<int>(std::max<long>(INT_MIN, std::min<long>(INT_MAX, value)));
}

// Whether atof would read a decimal number at the start of a text: after white space and a
// sign, anything but its hexadecimal, infinity and NaN forms. "0x1A" counts as not: its
// decimal reading is the bare 0. The decimal mark stays the locale's, as for atof.
bool BeginsWithDecimalNumber(const char* text)
{
    const char* p = text;
    while (std::isspace(static_cast<unsigned char>(*p)) != 0) {
        ++p;
    }
    if (*p == '+' || *p == '-') {
        ++p;
    }
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        return false;
    }
    return *p != 'i' && *p != 'I' && *p != 'n' && *p != 'N';
}

// Converting a double outside the float range is undefined; take the infinity the hardware
// would give.
float ClampToFloat(double value)
{
    if (value > FLT_MAX) {
        return HUGE_VALF;
    }
    if (value < -FLT_MAX) {
        return -HUGE_VALF;
    }
    return static_cast<float>(value);
}

} // namespace

void InstallCollateHandler(TDllCollateHandler* handler)
{
    LookUpCollateHandler(); // the module found first is never looked for again
    collateState.store(handler != nullptr ? reinterpret_cast<std::uintptr_t>(handler) : kNoCollateHandler,
        std::memory_order_release);
}

// ---- construction ----------------------------------------------------------------------

TString::TString(const char* text)
{
    if (text == nullptr) {
        m_buffer = NewBuffer(kMinimumCapacity);
        m_buffer->charCount.store(0, std::memory_order_relaxed);
        return;
    }
    const int length = static_cast<int>(std::strlen(text));
    m_buffer = BufferFromBytes(text, length, length + 1);
    if (length <= 1) {
        m_buffer->charCount.store(length, std::memory_order_relaxed);
    }
}

TString::TString(const char* bytes, int count)
{
    if (bytes == nullptr || count < 0) {
        count = 0;
    }
    m_buffer = BufferFromBytes(bytes, count, std::max(count + 1, kMinimumCapacity));
}

TString::TString(unsigned int codePoint)
{
    char encoded[4];
    const int length = codePoint == 0 ? 0 : EncodeUtf8Char(codePoint, encoded);
    if (length == 0) {
        return;
    }
    m_buffer = BufferFromBytes(encoded, length, kMinimumCapacity);
    m_buffer->charCount.store(1, std::memory_order_relaxed);
}

TString::TString(const TString& other) : m_buffer(other.m_buffer)
{
    if (m_buffer != nullptr) {
        m_buffer->refCount.fetch_add(1, std::memory_order_relaxed);
    }
}

TString::TString(TString&& other) noexcept : m_buffer(other.m_buffer)
{
    other.m_buffer = nullptr;
}

TString::~TString()
{
    ReleaseRecord(m_buffer);
}

void TString::Release()
{
    ReleaseRecord(m_buffer);
    m_buffer = nullptr;
}

TString& TString::operator=(const TString& other)
{
    if (this == &other || m_buffer == other.m_buffer) {
        return *this;
    }
    TStringBuffer* shared = other.m_buffer;
    if (shared != nullptr) {
        shared->refCount.fetch_add(1, std::memory_order_relaxed);
    }
    Release();
    m_buffer = shared;
    return *this;
}

TString& TString::operator=(TString&& other) noexcept
{
    if (this != &other) {
        Release();
        m_buffer = other.m_buffer;
        other.m_buffer = nullptr;
    }
    return *this;
}

TString& TString::operator=(const char* text)
{
    // Built before the old record is released, so text may point into it.
    return *this = TString(text);
}

TString& TString::Assign(const char* bytes, int count)
{
    return *this = TString(bytes, count);
}

// ---- copy-on-write and the position cache ----------------------------------------------

void TString::DetachForEdit()
{
    if (m_buffer == nullptr || m_buffer->refCount.load(std::memory_order_acquire) <= 1) {
        return;
    }
    TStringBuffer* own
        = BufferFromBytes(m_buffer->head.data, m_buffer->head.byteLength, m_buffer->head.byteLength + 1);
    own->charCount.store(m_buffer->charCount.load(std::memory_order_relaxed), std::memory_order_relaxed);
    SetForm(own, KnownForm(m_buffer));
    Release();
    m_buffer = own;
}

void TString::DetachForRead() const
{
    // The count is checked first: most reads are of unshared records, and the thread
    // number costs a call.
    if (m_buffer == nullptr || m_buffer->refCount.load(std::memory_order_acquire) < 2
        || m_buffer->ownerThread == CurrentThreadKey()) {
        return;
    }
    const_cast<TString*>(this)->DetachForEdit();
}

// Byte offset of a character index in [0, Length]. In ASCII text the two are the same. The
// cached position makes sequential walks linear: forward from the cache, backward from it
// when that is shorter, or from the start; valid text is stepped a word at a time.
int TString::ByteOffsetOf(int charIndex) const
{
    if (charIndex <= 0 || m_buffer == nullptr) {
        return 0;
    }
    const int form = FormOf(m_buffer);
    if (form == kFormAscii) {
        return std::min(charIndex, m_buffer->head.byteLength);
    }
    const char* data = m_buffer->head.data;
    const std::uint64_t cached = m_buffer->cachedPosition.load(std::memory_order_relaxed);
    const int cachedIndex = PackedCharIndex(cached);
    const int cachedOffset = PackedByteOffset(cached);
    int offset = 0;
    if (form == kFormValid) {
        offset = static_cast<int>(ValidTextPosition(m_buffer, charIndex, cachedIndex, cachedOffset) - data);
    } else if (charIndex >= cachedIndex) {
        offset = cachedOffset + Utf8ByteOffset(data + cachedOffset, charIndex - cachedIndex);
    } else if (charIndex > cachedIndex / 2) {
        offset = cachedOffset;
        for (int index = cachedIndex; index > charIndex && offset >= 0; --index) {
            offset = StartOfCharBefore(data, offset);
        }
        if (offset < 0) {
            offset = Utf8ByteOffset(data, charIndex);
        }
    } else {
        offset = Utf8ByteOffset(data, charIndex);
    }
    m_buffer->cachedPosition.store(PackPosition(charIndex, offset), std::memory_order_relaxed);
    return offset;
}

int TString::CharIndexAt(int byteOffset, int knownIndex, int knownOffset) const
{
    return CharIndexOfByte(m_buffer, byteOffset, knownIndex, knownOffset);
}

int TString::NormalizeIndex(int index) const
{
    return index < 0 ? NormalizedIndex(index, CharCountOf(m_buffer)) : index;
}

int TString::ResolveStart(int start, bool backward) const
{
    return ResolvedStart(start, backward, CharCountOf(m_buffer));
}

// ---- queries ---------------------------------------------------------------------------

int TString::Length() const
{
    return CharCountOf(m_buffer);
}

bool TString::IsAscii() const
{
    if (FormOf(m_buffer) == kFormAscii) {
        return true;
    }
    for (int i = 0; i < ByteLength(); ++i) {
        if (static_cast<unsigned char>(m_buffer->head.data[i]) >= 0x80) {
            return false;
        }
    }
    return true;
}

unsigned int TString::CharAt(int index) const
{
    if (m_buffer == nullptr) {
        return 0;
    }
    DetachForRead();
    index = NormalizeIndex(index);
    if (index >= Length()) {
        return 0;
    }
    return DecodeUtf8Char(m_buffer->head.data + ByteOffsetOf(index));
}

// ---- comparison ------------------------------------------------------------------------

// Compare as a whole; the inline Compare of TString.h handles the common case itself.
int TString::CompareInGeneral(const TString& other, TStringSearchFlags flags) const
{
    const TStringBuffer* const mine = m_buffer;
    const TStringBuffer* const theirs = other.m_buffer;
    if (mine == theirs) {
        return 0;
    }
    const int length = ByteLengthOf(mine);
    const int otherLength = ByteLengthOf(theirs);
    if (length == 0 || otherLength == 0) {
        return length == otherLength ? 0 : (length == 0 ? -1 : 1);
    }
    if (TDllCollateHandler* collate = ActiveCollateHandler()) {
        return collate->Collate(mine->head.data, theirs->head.data);
    }
    if (flags.Has(TStringSearchFlags::kNoCase)) {
        return CompareBytesNoCase(mine->head.data, length, theirs->head.data, otherLength);
    }
    return CompareBytes(mine->head.data, length, theirs->head.data, otherLength);
}

bool TString::EqualsInGeneral(const TString& other) const
{
    const TStringBuffer* const mine = m_buffer;
    const TStringBuffer* const theirs = other.m_buffer;
    const int length = ByteLengthOf(mine);
    if (mine == theirs || length != ByteLengthOf(theirs)) {
        return mine == theirs;
    }
    if (length == 0) {
        return true;
    }
    if (TDllCollateHandler* collate = ActiveCollateHandler()) {
        return collate->Collate(mine->head.data, theirs->head.data) == 0;
    }
    return std::memcmp(mine->head.data, theirs->head.data, static_cast<size_t>(length)) == 0;
}

// ---- editing ---------------------------------------------------------------------------

// Replaces byteCount bytes at byteStart by count new bytes in an unshared record, growing
// it to exactly the needed size (at least minCapacity) when it is too small. editCharIndex
// is the first character whose text changes: a cached position past it is dropped.
void TString::SpliceBytes(
    int editCharIndex, int byteStart, int byteCount, const char* bytes, int count, int minCapacity)
{
    if (m_buffer == nullptr) {
        m_buffer = NewBuffer(std::max({count + 1, minCapacity, kMinimumCapacity}));
        m_buffer->charCount.store(0, std::memory_order_relaxed);
    }
    TStringBuffer* buffer = m_buffer;
    const int oldLength = buffer->head.byteLength;
    byteStart = std::max(0, std::min(byteStart, oldLength));
    byteCount = std::max(0, std::min(byteCount, oldLength - byteStart));
    const int newLength = oldLength - byteCount + count;
    const int tailStart = byteStart + byteCount;
    const int tailLength = oldLength - tailStart;
    DropCharOffsets(buffer);
    if (newLength + 1 > buffer->capacity) {
        // The old record stays alive until the copy is done, so bytes may point into it.
        TStringBuffer* grown = NewBuffer(std::max({newLength + 1, minCapacity, kMinimumCapacity}));
        std::memcpy(grown->head.data, buffer->head.data, static_cast<size_t>(byteStart));
        if (count > 0) {
            std::memcpy(grown->head.data + byteStart, bytes, static_cast<size_t>(count));
        }
        std::memcpy(grown->head.data + byteStart + count, buffer->head.data + tailStart,
            static_cast<size_t>(tailLength));
        grown->charCount.store(buffer->charCount.load(std::memory_order_relaxed), std::memory_order_relaxed);
        Release();
        m_buffer = buffer = grown;
    } else {
        std::memmove(buffer->head.data + byteStart + count, buffer->head.data + tailStart,
            static_cast<size_t>(tailLength));
        if (count > 0) {
            std::memmove(buffer->head.data + byteStart, bytes, static_cast<size_t>(count));
        }
        const std::uint64_t cached = buffer->cachedPosition.load(std::memory_order_relaxed);
        if (editCharIndex <= PackedCharIndex(cached) || byteStart < PackedByteOffset(cached)) {
            buffer->cachedPosition.store(0, std::memory_order_relaxed);
        }
    }
    buffer->head.byteLength = newLength;
    buffer->head.data[newLength] = '\0';
    SetForm(buffer, kFormUnknown); // the caller tells the form when it can
}

void TString::SetCharCount(int count)
{
    m_buffer->charCount.store(count, std::memory_order_relaxed);
}

int TString::KnownCharCount() const
{
    return m_buffer != nullptr ? m_buffer->charCount.load(std::memory_order_relaxed) : 0;
}

TString& TString::operator+=(const TString& other)
{
    if (other.IsEmpty()) {
        return *this;
    }
    if (IsEmpty()) {
        return *this = other;
    }
    const TString added(other); // keeps the text alive when other is this string
    // A text whose form is known keeps it known; the added piece is classified for that.
    const int ownForm = KnownForm(m_buffer);
    const int addedForm = IsRegular(ownForm) ? FormOf(added.m_buffer) : kFormUnknown;
    const int ownChars = KnownCharCount();
    const int addedChars = added.KnownCharCount();
    DetachForEdit();
    SpliceBytes(INT_MAX, ByteLength(), 0, added.c_str(), added.ByteLength());
    SetCharCount(ownChars >= 0 && addedChars >= 0 ? ownChars + addedChars : -1);
    SetForm(m_buffer, JoinedForm(ownForm, addedForm));
    return *this;
}

TString& TString::Append(const char* bytes, int count)
{
    if (bytes == nullptr || count <= 0) {
        return *this;
    }
    DetachForEdit();
    SpliceBytes(INT_MAX, ByteLength(), 0, bytes, count);
    SetCharCount(-1);
    return *this;
}

TString& TString::AppendChar(unsigned int codePoint)
{
    char encoded[4];
    const int length = codePoint == 0 ? 0 : EncodeUtf8Char(codePoint, encoded);
    if (length == 0) {
        return *this;
    }
    const int ownChars = KnownCharCount();
    const int ownForm = KnownForm(m_buffer);
    DetachForEdit();
    SpliceBytes(INT_MAX, ByteLength(), 0, encoded, length, ByteLength() + 5);
    SetCharCount(ownChars >= 0 ? ownChars + 1 : -1);
    SetForm(m_buffer, JoinedForm(ownForm, length == 1 ? kFormAscii : kFormValid));
    return *this;
}

TString operator+(const TString& a, const TString& b)
{
    TString sum(a);
    sum += b;
    return sum;
}

TString operator+(const TString& a, unsigned int codePoint)
{
    TString sum(a);
    sum.AppendChar(codePoint);
    return sum;
}

TString& TString::Insert(int index, const TString& text)
{
    if (text.IsEmpty()) {
        return *this;
    }
    const TString inserted(text);
    const int length = Length();
    index = NormalizeIndex(index);
    if (index == 0) {
        return *this = inserted + *this;
    }
    if (index >= length) {
        return *this += inserted;
    }
    const int ownForm = FormOf(m_buffer);
    const int insertedForm = IsRegular(ownForm) ? FormOf(inserted.m_buffer) : kFormUnknown;
    const int insertedChars = inserted.KnownCharCount();
    DetachForEdit();
    SpliceBytes(index, ByteOffsetOf(index), 0, inserted.c_str(), inserted.ByteLength());
    SetCharCount(insertedChars >= 0 ? length + insertedChars : -1);
    SetForm(m_buffer, JoinedForm(ownForm, insertedForm));
    return *this;
}

TString& TString::Erase(int start, int count)
{
    if (IsEmpty() || count == 0) {
        return *this;
    }
    const int length = Length();
    start = NormalizeIndex(start);
    if (start >= length) {
        return *this;
    }
    DetachForEdit();
    const int form = FormOf(m_buffer);
    const int byteStart = ByteOffsetOf(start);
    if (count < 0 || count >= length - start) {
        SpliceBytes(start, byteStart, ByteLength() - byteStart, nullptr, 0);
        SetCharCount(start);
        SetForm(m_buffer, RemainingForm(form));
        return *this;
    }
    const int byteEnd = ByteOffsetOf(start + count);
    SpliceBytes(start, byteStart, byteEnd - byteStart, nullptr, 0);
    SetCharCount(length - count);
    SetForm(m_buffer, RemainingForm(form));
    return *this;
}

TString& TString::MakeLower()
{
    if (IsEmpty()) {
        return *this;
    }
    DetachForEdit();
    for (int i = 0; i < m_buffer->head.byteLength; ++i) {
        m_buffer->head.data[i]
            = static_cast<char>(LowerAsciiByte(static_cast<unsigned char>(m_buffer->head.data[i])));
    }
    return *this;
}

TString& TString::Replace(
    const TString& find, const TString& replacement, TStringSearchFlags flags, int start)
{
    if (IsEmpty() || find.IsEmpty()) {
        return *this;
    }
    const TString needle(find);
    const TString inserted(replacement);
    const bool backward = flags.Has(TStringSearchFlags::kBackward);
    const int needleChars = needle.Length();
    const int insertedChars = inserted.Length();
    // A valid needle matches whole characters of valid text, so a valid replacement keeps the
    // text valid (and the kept counts right) through every replacement.
    const int insertedForm = IsRegular(FormOf(needle.m_buffer)) ? FormOf(inserted.m_buffer) : kFormUnknown;
    for (;;) {
        // The match itself, never the index after it: that would edit the wrong text.
        int byteOffset = 0;
        const int match = FindMatch(needle, flags, start, byteOffset);
        if (match < 0) {
            break;
        }
        const int ownChars = KnownCharCount();
        const int ownForm = KnownForm(m_buffer);
        DetachForEdit();
        SpliceBytes(match, byteOffset, needle.ByteLength(), inserted.c_str(), inserted.ByteLength());
        SetCharCount(ownChars >= 0 ? ownChars - needleChars + insertedChars : -1);
        SetForm(m_buffer, JoinedForm(ownForm, insertedForm));
        if (!flags.Has(TStringSearchFlags::kAll)) {
            break;
        }
        if (backward) {
            // From -1 the search would wrap round to the end and could replace forever.
            if (match == 0) {
                break;
            }
            start = match - 1;
        } else {
            start = match + insertedChars;
        }
    }
    return *this;
}

// ---- search ----------------------------------------------------------------------------

bool TString::MatchesAt(int byteOffset, const TString& needle, bool noCase) const
{
    const int count = needle.ByteLength();
    if (byteOffset + count > ByteLength()) {
        return false;
    }
    const char* here = m_buffer->head.data + byteOffset;
    if (noCase) {
        return EqualBytesNoCase(here, needle.c_str(), count);
    }
    return std::memcmp(here, needle.c_str(), static_cast<size_t>(count)) == 0;
}

// A forward search for an ASCII character in ASCII or valid text is one memchr from the
// start's byte: there the character's byte occurs nowhere but in that character. The rest
// takes the general way.
int TString::FindChar(unsigned int codePoint, TStringSearchFlags flags, int start) const
{
    if (ByteLengthOf(m_buffer) == 0) {
        return -1;
    }
    if (IsShared(m_buffer)) {
        DetachForRead();
    }
    TStringBuffer* const buffer = m_buffer;
    const int form = IsPlainByteSearch(codePoint, flags) ? FormOf(buffer) : kFormUnknown;
    if (!IsRegular(form)) {
        return FindCharInGeneral(codePoint, flags, start);
    }
    if (start != kNaturalStart) {
        return FindByteFrom(static_cast<unsigned char>(codePoint), flags, start);
    }
    const char* const data = buffer->head.data;
    const void* const match
        = std::memchr(data, static_cast<int>(codePoint), static_cast<size_t>(buffer->head.byteLength));
    if (match == nullptr) {
        return -1;
    }
    const int offset = static_cast<int>(static_cast<const char*>(match) - data);
    const int index = form == kFormAscii ? offset : CharIndexOfByte(buffer, offset, 0, 0);
    return flags.Has(TStringSearchFlags::kIndexAfter) ? index + 1 : index;
}

// FindChar's byte search from a given start.
int TString::FindByteFrom(unsigned char wanted, TStringSearchFlags flags, int start) const
{
    const bool ascii = FormOf(m_buffer) == kFormAscii;
    const int length = CharCountOf(m_buffer);
    const int from = ResolvedStart(start, false, length);
    if (from >= length) {
        return -1;
    }
    const int startByte = ascii ? from : ByteOffsetOf(from);
    const char* const data = m_buffer->head.data;
    const void* const match
        = std::memchr(data + startByte, wanted, static_cast<size_t>(m_buffer->head.byteLength - startByte));
    if (match == nullptr) {
        return -1;
    }
    const int offset = static_cast<int>(static_cast<const char*>(match) - data);
    const int index = ascii ? offset : CharIndexOfByte(m_buffer, offset, from, startByte);
    return flags.Has(TStringSearchFlags::kIndexAfter) ? index + 1 : index;
}

// FindChar for what one memchr cannot answer: multi-byte characters, letters without case,
// the backward and anchored searches, and irregular text.
int TString::FindCharInGeneral(unsigned int codePoint, TStringSearchFlags flags, int start) const
{
    const bool backward = flags.Has(TStringSearchFlags::kBackward);
    const int length = CharCountOf(m_buffer);
    int from = ResolvedStart(start, backward, length);
    if (from >= length) {
        if (!backward) {
            return -1;
        }
        from = length - 1;
    }
    const bool noCase = flags.Has(TStringSearchFlags::kNoCase) && codePoint < 128;
    if (noCase) {
        codePoint = LowerAsciiChar(codePoint);
    }
    const int after = flags.Has(TStringSearchFlags::kIndexAfter) ? 1 : 0;
    if (!flags.Has(TStringSearchFlags::kAnchored) && IsRegular(FormOf(m_buffer))) {
        // Each character of valid text decodes from its own bytes only, so searching for
        // the code point's bytes finds the same characters.
        char encoded[4];
        const int encodedLength = EncodeForSearch(codePoint, encoded);
        int byteOffset = 0;
        const int found = encodedLength == 0
            ? -1
            : FindInRegularText(encoded, encodedLength, noCase, backward, from, length - 1, byteOffset);
        return found >= 0 ? found + after : -1;
    }
    auto matches = [&](int index) {
        unsigned int candidate = DecodeUtf8Char(m_buffer->head.data + ByteOffsetOf(index));
        if (noCase && candidate < 128) {
            candidate = LowerAsciiChar(candidate);
        }
        return candidate == codePoint;
    };
    if (flags.Has(TStringSearchFlags::kAnchored)) {
        return matches(from) ? from + after : -1;
    }
    if (backward) {
        for (int index = from; index >= 0; --index) {
            if (matches(index)) {
                return index + after;
            }
        }
        return -1;
    }
    for (int index = from; index < length; ++index) {
        if (matches(index)) {
            return index + after;
        }
    }
    return -1;
}

int TString::Find(const TString& needle, TStringSearchFlags flags, int start) const
{
    int byteOffset = 0;
    const int match = FindMatch(needle, flags, start, byteOffset);
    if (match < 0 || !flags.Has(TStringSearchFlags::kIndexAfter)) {
        return match;
    }
    return match + CharCountOf(needle.m_buffer);
}

// The character index of a match (ignoring the after-match flag) and, through byteOffset,
// where its bytes begin: Replace edits exactly the bytes that matched.
int TString::FindMatch(const TString& needle, TStringSearchFlags flags, int start, int& byteOffset) const
{
    if (ByteLengthOf(m_buffer) == 0) {
        return -1;
    }
    if (IsShared(m_buffer)) {
        DetachForRead();
    }
    const bool backward = flags.Has(TStringSearchFlags::kBackward);
    const bool noCase = flags.Has(TStringSearchFlags::kNoCase);
    const int length = CharCountOf(m_buffer);
    int from = ResolvedStart(start, backward, length);
    if (from >= length) {
        if (!backward) {
            return -1;
        }
        from = length - 1;
    }
    if (flags.Has(TStringSearchFlags::kAnchored)) {
        byteOffset = ByteOffsetOf(from);
        return MatchesAt(byteOffset, needle, noCase) ? from : -1;
    }
    const int last = length - CharCountOf(needle.m_buffer);
    if (last < 0) {
        return -1;
    }
    const int needleBytes = ByteLengthOf(needle.m_buffer);
    if (needleBytes > 0 && IsRegular(FormOf(m_buffer))) {
        return FindInRegularText(
            needle.m_buffer->head.data, needleBytes, noCase, backward, from, last, byteOffset);
    }
    const char* data = m_buffer->head.data;
    if (backward) {
        int index = std::min(from, last);
        byteOffset = ByteOffsetOf(index);
        const unsigned char first = static_cast<unsigned char>(needle.c_str()[0]);
        for (;;) {
            if (static_cast<unsigned char>(data[byteOffset]) == first || noCase || needle.IsEmpty()) {
                if (MatchesAt(byteOffset, needle, noCase)) {
                    return index;
                }
            }
            if (--index < 0) {
                return -1;
            }
            const int previous = StartOfCharBefore(data, byteOffset);
            byteOffset = previous >= 0 ? previous : ByteOffsetOf(index);
        }
    }
    byteOffset = ByteOffsetOf(from);
    if (needle.IsEmpty()) {
        return from;
    }
    // A first-byte test skips most candidates without a full comparison.
    const unsigned char first = static_cast<unsigned char>(needle.c_str()[0]);
    const unsigned char firstLower = noCase ? LowerAsciiByte(first) : first;
    for (int index = from; index <= last; ++index) {
        const unsigned char here = static_cast<unsigned char>(data[byteOffset]);
        if (here == 0) {
            break; // counts kept through edits of malformed text may run past the text
        }
        if ((noCase ? LowerAsciiByte(here) : here) == firstLower && MatchesAt(byteOffset, needle, noCase)) {
            return index;
        }
        byteOffset += here < 0x80 ? 1 : Utf8SequenceBytes(data + byteOffset);
    }
    return -1;
}

// Find over ASCII or valid text through byte searches: there a match of the needle's bytes
// starts a character exactly when the needle's first byte is no continuation byte. Matches
// start at characters from..last (down to 0 going backward); returns the character index
// of the match and, through byteOffset, that of its bytes.
int TString::FindInRegularText(const char* needle, int needleBytes, bool noCase, bool backward, int from,
    int last, int& byteOffset) const
{
    if ((static_cast<unsigned char>(needle[0]) & 0xC0) == 0x80) {
        return -1;
    }
    const char* const data = m_buffer->head.data;
    const int length = m_buffer->head.byteLength;
    const bool ascii = FormOf(m_buffer) == kFormAscii;
    if (backward) {
        const int index = std::min(from, last);
        const int startByte = ascii ? index : ByteOffsetOf(index);
        const char* match
            = FindBytesBackward(data, std::min(startByte, length - needleBytes), needle, needleBytes, noCase);
        if (match == nullptr) {
            return -1;
        }
        byteOffset = static_cast<int>(match - data);
        return ascii ? byteOffset : CharIndexAt(byteOffset, index, startByte);
    }
    const int startByte = ascii || from == 0 ? from : ByteOffsetOf(from);
    const char* match = FindBytes(data + startByte, length - startByte, needle, needleBytes, noCase);
    if (match == nullptr) {
        return -1;
    }
    const int offset = static_cast<int>(match - data);
    const int index = ascii ? offset : CharIndexAt(offset, from, startByte);
    if (index > last) {
        return -1;
    }
    byteOffset = offset;
    return index;
}

bool TString::EndsWith(const char* tail) const
{
    const std::size_t tailBytes = std::strlen(tail);
    const std::size_t length = static_cast<std::size_t>(ByteLength());
    return length >= tailBytes && std::memcmp(c_str() + length - tailBytes, tail, tailBytes) == 0;
}

int TString::FindFirstOf(const TString& set, int start) const
{
    if (IsEmpty() || set.IsEmpty()) {
        return -1;
    }
    DetachForRead();
    const int length = Length();
    const int from = ResolveStart(start, false);
    if (from >= length) {
        return -1;
    }
    std::vector<unsigned int> members;
    for (const char* p = set.c_str(); *p != '\0'; p += Utf8SequenceBytes(p)) {
        members.push_back(DecodeUtf8Char(p));
    }
    std::sort(members.begin(), members.end());
    for (int index = from; index < length; ++index) {
        if (std::binary_search(members.begin(), members.end(), CharAt(index))) {
            return index;
        }
    }
    return -1;
}

// ---- substring and conversion ----------------------------------------------------------

TString TString::Mid(int start, int count) const
{
    // A text read through its only handle, the common case, takes the shortest way: in ASCII
    // text character indices are byte offsets and the count is the byte length; in valid text
    // with charOffsets each end is one load away. A short piece then goes into a kept block of
    // the record pool. Everything else takes the general way, the one call made here, so
    // that this way keeps its values in few registers.
    TStringBuffer* const buffer = m_buffer;
    if (buffer == nullptr || IsShared(buffer)) {
        return TString(MidInGeneral(start, count));
    }
    const int form = buffer->textForm.load(std::memory_order_acquire);
    int byteStart = 0;
    int byteEnd = 0;
    if (form == kFormAscii) {
        if (!CutRange(start, count, buffer->head.byteLength)) {
            return TString();
        }
        byteStart = start;
        byteEnd = start + count;
    } else {
        // Only valid text has charOffsets (every edit that could change the form drops them),
        // and with them its count. The position cache is left alone: positions in this text
        // come from charOffsets until an edit drops them, and that edit checks the cache.
        const std::uint32_t* const offsets = buffer->charOffsets.load(std::memory_order_acquire);
        if (offsets == nullptr) {
            return TString(MidInGeneral(start, count));
        }
        if (!CutRange(start, count, buffer->charCount.load(std::memory_order_relaxed))) {
            return TString();
        }
        byteStart = IndexedOffset(offsets, start);
        byteEnd = IndexedOffset(offsets, start + count);
    }
    const int byteCount = byteEnd - byteStart;
    const int capacity = std::max(byteCount + 1, kMinimumCapacity);
    void* const block = IsPooled(capacity) ? TStringRecordPool::TakeKept() : nullptr;
    if (block == nullptr) {
        return TString(MidInGeneral(start, count));
    }
    return TString(PooledPieceRecord(block, buffer->head.data + byteStart, byteCount, capacity, count, form));
}

TStringBuffer* TString::MidInGeneral(int start, int count) const
{
    if (ByteLengthOf(m_buffer) == 0) {
        return nullptr;
    }
    if (IsShared(m_buffer)) {
        DetachForRead();
    }
    TStringBuffer* const buffer = m_buffer;
    const int chars = CharCountOf(buffer);
    if (!CutRange(start, count, chars)) {
        return nullptr;
    }
    const int form = FormOf(buffer);
    int byteStart = start;
    int byteEnd = start + count;
    if (form == kFormValid) {
        const char* const data = buffer->head.data;
        const std::uint32_t* offsets = buffer->charOffsets.load(std::memory_order_acquire);
        if (offsets == nullptr && WalksRatherThanIndexes(count, chars)) {
            // The end is a walk on from the start.
            const std::uint64_t cached = buffer->cachedPosition.load(std::memory_order_relaxed);
            const char* const first
                = ValidTextPosition(buffer, start, PackedCharIndex(cached), PackedByteOffset(cached));
            byteStart = static_cast<int>(first - data);
            byteEnd = static_cast<int>(Utf8SkipForward(first, data + buffer->head.byteLength, count) - data);
        } else {
            if (offsets == nullptr) {
                offsets = BuildCharOffsets(buffer, chars);
            }
            byteStart = IndexedOffset(offsets, start);
            byteEnd = IndexedOffset(offsets, start + count);
        }
        // A reader that takes consecutive pieces starts next where this one ends.
        buffer->cachedPosition.store(PackPosition(start + count, byteEnd), std::memory_order_relaxed);
    } else if (form != kFormAscii) {
        byteStart = ByteOffsetOf(start);
        byteEnd = ByteOffsetOf(start + count);
    }
    return PieceRecord(buffer->head.data + byteStart, byteEnd - byteStart, count, RemainingForm(form));
}

// The text from a character index, or null when the index is at or past the end.
const char* TString::TextFrom(int index) const
{
    if (IsEmpty()) {
        return nullptr;
    }
    DetachForRead();
    index = NormalizeIndex(index);
    if (index >= Length()) {
        return nullptr;
    }
    return m_buffer->head.data + ByteOffsetOf(index);
}

int TString::ToInt(int index) const
{
    // strtol with clamping: atoi is undefined for out-of-range numbers.
    const char* text = TextFrom(index);
    return text != nullptr ? ClampToInt(std::strtol(text, nullptr, 10)) : 0;
}

long TString::ToLong(int index, int base) const
{
    const char* text = TextFrom(index);
    return text != nullptr ? std::strtol(text, nullptr, base) : 0;
}

float TString::ToFloat(int index) const
{
    const char* text = TextFrom(index);
    return text != nullptr && BeginsWithDecimalNumber(text) ? ClampToFloat(std::strtod(text, nullptr)) : 0.0f;
}

// ---- printf ----------------------------------------------------------------------------

TString TString::Printf(const char* format, ...)
{
    if (format == nullptr) {
        return TString();
    }
    char scratch[kScratchBytes];
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(scratch, sizeof(scratch), format, args);
    va_end(args);
    TString result;
    if (length >= 0 && length < kScratchBytes) {
        result = TString(scratch, length);
    } else if (length >= kScratchBytes && length < INT_MAX) {
        result = TString(NewBuffer(length + 1));
        std::vsnprintf(result.m_buffer->head.data, static_cast<size_t>(length) + 1, format, again);
        result.m_buffer->head.byteLength = length;
    }
    va_end(again);
    return result;
}

TStringAllocator SetStringAllocatorForTests(TStringAllocator allocator)
{
    return s_longAllocator.exchange(allocator);
}

} // namespace Velt
