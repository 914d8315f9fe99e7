#pragma once

#include <cstddef>

namespace Velt {

// Lua 5.1 pattern matching over one subject, as LuaJIT 2.1's string library does it: the
// classes of Lua 5.1 with %g, ASCII only whatever the locale; a pattern ends at its first
// zero byte; %b, %f, back references and position captures; at most kMaxCaptures captures
// and kMaxDepth nested pattern items. Unlike the library, the work is bounded: every
// kStepsPerCharge steps (a step is one pattern item tried at one subject position, or one
// byte scanned or compared) the matcher hands the steps to its charge function, which
// may stop the match.
//
// Failures (a malformed pattern, a pattern too complex, a match stopped by the charge) are
// thrown as TFailure, with the message for the script. The matcher only points into the
// subject and the pattern, which must outlive it; it allocates nothing and needs no
// destructor, so that a Lua error may unwind past it. One thread at a time may use a
// matcher.
class TLuaPatternMatcher {
public:
    static constexpr int kMaxCaptures = 32;
    static constexpr int kMaxDepth = 200;
    static constexpr int kStepsPerCharge = 1 << 16;
    // Capture lengths that are not lengths.
    static constexpr std::ptrdiff_t kUnfinished = -1;
    static constexpr std::ptrdiff_t kPosition = -2;

    struct TCapture {
        const char* start;
        std::ptrdiff_t length;
    };
    struct TFailure {
        const char* message;
    };
    // Told steps more steps of work; null lets the match go on, a message stops it.
    using TChargeFunction = const char* (*)(void* context, long long steps);

    TLuaPatternMatcher(const char* subject, std::size_t length, TChargeFunction charge, void* context);

    const char* GetSubject() const { return m_subject; }
    const char* GetSubjectEnd() const { return m_subjectEnd; }

    // Whether the pattern holds none of the characters that make it more than plain text
    // (looked for in all its bytes).
    static bool HasSpecials(const char* pattern, std::size_t length);
    // The first occurrence of the bytes at or after from; null when there is none.
    const char* FindPlain(const char* from, const char* text, std::size_t length);

    // Matches the pattern (a zero-terminated item list, after any '^' anchor) at position
    // in the subject: the end of the match, or null. The captures of a match stay
    // readable until the next call. Throws TFailure.
    const char* Match(const char* position, const char* pattern);

    // What a match must start with: a single character or class, without a quantifier
    // that lets it match nothing (null item when the pattern may start otherwise).
    struct TStartItem {
        const char* item;
        const char* itemEnd;
    };
    // The start item of a pattern (a null item for a malformed one).
    static TStartItem GetStartItem(const char* pattern);
    // The first position at or after from where a match can start (null when there is
    // none); positions where the start item does not match are skipped.
    const char* NextStart(const char* from, const TStartItem& start) const;

    int GetCaptureCount() const { return m_level; }
    const TCapture& GetCapture(int index) const { return m_captures[index]; }

private:
    const char* MatchItems(const char* s, const char* p);
    // Ends one level of MatchItems with its answer.
    const char* Leave(const char* end)
    {
        --m_depth;
        return end;
    }
    bool MatchFrontier(const char* s, const char* p) const;
    const char* MaxExpand(const char* s, const char* p, const char* ep);
    const char* MinExpand(const char* s, const char* p, const char* ep);
    const char* StartCapture(const char* s, const char* p, std::ptrdiff_t what);
    const char* EndCapture(const char* s, const char* p);
    const char* MatchBalance(const char* s, const char* p);
    const char* MatchBackReference(const char* s, int digit);
    int CaptureToClose() const;
    int CheckCapture(int digit) const;
    bool MatchesSingle(const char* s, const char* p, const char* ep) const;
    void Step(std::size_t steps = 1);

    const char* m_subject;
    const char* m_subjectEnd;
    TChargeFunction m_charge;
    void* m_context;
    long long m_stepsUntilCharge = kStepsPerCharge;
    int m_depth = 0;
    int m_level = 0;
    TCapture m_captures[kMaxCaptures];
};

} // namespace Velt
