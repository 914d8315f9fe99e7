#include "core/ui/script/LuaStringMatching.h"

#include "core/ui/script/LuaStateRecords.h"
#include "core/ui/script/TLuaCallBudget.h"
#include "core/ui/script/TLuaNativeStack.h"
#include "core/ui/script/TLuaPatternMatcher.h"

#include <lua.hpp>

namespace Velt {

namespace {

// Captures pushed without asking for stack room: every caller has pushed at most a few
// values, and gsub's buffer at most half of the LUA_MINSTACK slots that a C function has.
const int kCapturesWithoutStackCheck = 4;

// A matcher step takes about as long as this many interpreted instructions, so that a
// runaway match ends about as soon as a runaway loop.
const long long kInstructionsPerMatchStep = 4;

// The matching work of one library call, in instructions.
struct MatchWork {
    long long charged;
};

const char* ChargeMatchWork(void* context, long long steps)
{
    auto* work = static_cast<MatchWork*>(context);
    const long long instructions = steps * kInstructionsPerMatchStep;
    work->charged += instructions;
    if (work->charged > TLuaCallBudget::kInstructionsPerCall
        || !TLuaCallBudget::ChargeNativeWork(instructions)) {
        return TLuaCallBudget::kRanTooLong;
    }
    return nullptr;
}

// What a matcher answers; failure is set when it stopped (and raised by the caller, where
// no C++ object needs unwinding).
struct MatchAnswer {
    const char* start = nullptr;
    const char* end = nullptr;
    const char* failure = nullptr;
};

MatchAnswer MatchAt(TLuaPatternMatcher& matcher, const char* s, const char* pattern)
{
    MatchAnswer answer;
    try {
        answer.start = s;
        answer.end = matcher.Match(s, pattern);
    } catch (const TLuaPatternMatcher::TFailure& failure) {
        answer.failure = failure.message;
    }
    return answer;
}

// The first match at or after s (only at s when anchored).
MatchAnswer FirstMatch(TLuaPatternMatcher& matcher, const char* s, const char* pattern, bool anchored)
{
    MatchAnswer answer;
    try {
        const char* end = matcher.Match(s, pattern);
        if (end == nullptr && !anchored) {
            const TLuaPatternMatcher::TStartItem start = TLuaPatternMatcher::GetStartItem(pattern);
            while (end == nullptr && s < matcher.GetSubjectEnd()) {
                s = matcher.NextStart(s + 1, start);
                if (s == nullptr) {
                    return answer;
                }
                end = matcher.Match(s, pattern);
            }
        }
        if (end != nullptr) {
            answer.start = s;
            answer.end = end;
        }
    } catch (const TLuaPatternMatcher::TFailure& failure) {
        answer.failure = failure.message;
    }
    return answer;
}

MatchAnswer FindText(TLuaPatternMatcher& matcher, const char* from, const char* text, std::size_t length)
{
    MatchAnswer answer;
    try {
        answer.start = matcher.FindPlain(from, text, length);
        answer.end = answer.start != nullptr ? answer.start + length : nullptr;
    } catch (const TLuaPatternMatcher::TFailure& failure) {
        answer.failure = failure.message;
    }
    return answer;
}

// The offset at which a search starts: the 1-based position init, counted from the end
// when negative, kept within the subject.
std::size_t StartOffset(lua_Integer init, std::size_t length)
{
    const lua_Integer position = init < 0 ? init + lua_Integer(length) + 1 : init;
    if (position < 1) {
        return 0;
    }
    return position - 1 > lua_Integer(length) ? length : std::size_t(position - 1);
}

// Pushes capture index of the last match, or the whole match (start to end) as capture 0
// of a pattern without captures.
void PushCapture(
    lua_State* state, const TLuaPatternMatcher& matcher, int index, const char* start, const char* end)
{
    if (index >= matcher.GetCaptureCount()) {
        if (index != 0) {
            luaL_error(state, "invalid capture index");
        }
        lua_pushlstring(state, start, std::size_t(end - start));
        return;
    }
    const TLuaPatternMatcher::TCapture& capture = matcher.GetCapture(index);
    if (capture.length == TLuaPatternMatcher::kUnfinished) {
        luaL_error(state, "unfinished capture");
    }
    if (capture.length == TLuaPatternMatcher::kPosition) {
        lua_pushinteger(state, capture.start - matcher.GetSubject() + 1);
    } else {
        lua_pushlstring(state, capture.start, std::size_t(capture.length));
    }
}

// The captures of the last match; the whole match when there are none and start is given.
int PushCaptures(lua_State* state, const TLuaPatternMatcher& matcher, const char* start, const char* end)
{
    const int count = matcher.GetCaptureCount() == 0 && start != nullptr ? 1 : matcher.GetCaptureCount();
    // A C function has room for a few values beyond what it pushed before.
    if (count > kCapturesWithoutStackCheck) {
        luaL_checkstack(state, count, "too many captures");
    }
    for (int index = 0; index < count; ++index) {
        PushCapture(state, matcher, index, start, end);
    }
    return count;
}

int FindOrMatch(lua_State* state, bool find)
{
    std::size_t length = 0;
    std::size_t patternLength = 0;
    const char* subject = luaL_checklstring(state, 1, &length);
    const char* pattern = luaL_checklstring(state, 2, &patternLength);
    const std::size_t start = StartOffset(luaL_optinteger(state, 3, 1), length);
    MatchWork work{0};
    TLuaPatternMatcher matcher(subject, length, ChargeMatchWork, &work);
    MatchAnswer answer;
    const bool plain
        = find && (lua_toboolean(state, 4) || !TLuaPatternMatcher::HasSpecials(pattern, patternLength));
    if (plain) {
        answer = FindText(matcher, subject + start, pattern, patternLength);
    } else {
        const bool anchored = *pattern == '^';
        answer = FirstMatch(matcher, subject + start, anchored ? pattern + 1 : pattern, anchored);
    }
    if (answer.failure != nullptr) {
        return luaL_error(state, "%s", answer.failure);
    }
    if (answer.end == nullptr) {
        lua_pushnil(state);
        return 1;
    }
    if (!find) {
        return PushCaptures(state, matcher, answer.start, answer.end);
    }
    lua_pushinteger(state, answer.start - subject + 1);
    lua_pushinteger(state, answer.end - subject);
    return plain ? 2 : PushCaptures(state, matcher, nullptr, nullptr) + 2;
}

int StringFind(lua_State* state)
{
    return FindOrMatch(state, true);
}

int StringMatch(lua_State* state)
{
    return FindOrMatch(state, false);
}

// The iterator of gmatch; upvalues: subject, pattern, offset of the next search.
int GmatchStep(lua_State* state)
{
    std::size_t length = 0;
    const char* subject = lua_tolstring(state, lua_upvalueindex(1), &length);
    const char* pattern = lua_tostring(state, lua_upvalueindex(2));
    MatchWork work{0};
    TLuaPatternMatcher matcher(subject, length, ChargeMatchWork, &work);
    const lua_Integer offset = lua_tointeger(state, lua_upvalueindex(3));
    if (offset < 0 || std::size_t(offset) > length) {
        return 0;
    }
    const MatchAnswer answer = FirstMatch(matcher, subject + offset, pattern, false);
    if (answer.failure != nullptr) {
        return luaL_error(state, "%s", answer.failure);
    }
    if (answer.end == nullptr) {
        return 0;
    }
    // An empty match moves on by one, so that the next search does not find it again.
    lua_pushinteger(state, answer.end - subject + (answer.end == answer.start ? 1 : 0));
    lua_replace(state, lua_upvalueindex(3));
    return PushCaptures(state, matcher, answer.start, answer.end);
}

int StringGmatch(lua_State* state)
{
    luaL_checkstring(state, 1);
    luaL_checkstring(state, 2);
    lua_settop(state, 2);
    lua_pushinteger(state, 0);
    lua_pushcclosure(state, GmatchStep, 3);
    return 1;
}

// The replacement text (argument 3) for the match from start to end: "%0" the match,
// "%1" to "%9" its captures, '%' before any other character that character.
void AddReplacementText(lua_State* state, luaL_Buffer* buffer, const TLuaPatternMatcher& matcher,
    const char* start, const char* end)
{
    std::size_t length = 0;
    const char* text = lua_tolstring(state, 3, &length);
    for (std::size_t i = 0; i < length; ++i) {
        if (text[i] != '%') {
            luaL_addchar(buffer, text[i]);
            continue;
        }
        ++i; // a '%' at the very end reads the string's closing zero byte
        if (text[i] < '0' || text[i] > '9') {
            luaL_addchar(buffer, text[i]);
        } else if (text[i] == '0') {
            luaL_addlstring(buffer, start, std::size_t(end - start));
        } else {
            PushCapture(state, matcher, text[i] - '1', start, end);
            luaL_addvalue(buffer);
        }
    }
}

// What replaces the match: the text, the function's result or the table's value for the
// first capture; nil or false keep the match.
void AddReplacement(lua_State* state, luaL_Buffer* buffer, const TLuaPatternMatcher& matcher,
    const char* start, const char* end)
{
    switch (lua_type(state, 3)) {
    case LUA_TFUNCTION: {
        lua_pushvalue(state, 3);
        const int count = PushCaptures(state, matcher, start, end);
        lua_call(state, count, 1);
        break;
    }
    case LUA_TTABLE:
        PushCapture(state, matcher, 0, start, end);
        lua_gettable(state, 3);
        break;
    default:
        AddReplacementText(state, buffer, matcher, start, end);
        return;
    }
    if (!lua_toboolean(state, -1)) {
        lua_pop(state, 1);
        lua_pushlstring(state, start, std::size_t(end - start));
    } else if (!lua_isstring(state, -1)) {
        luaL_error(state, "invalid replacement value (a %s)", luaL_typename(state, -1));
    }
    luaL_addvalue(buffer);
}

int StringGsub(lua_State* state)
{
    std::size_t length = 0;
    const char* subject = luaL_checklstring(state, 1, &length);
    const char* pattern = luaL_checkstring(state, 2);
    const int replacementType = lua_type(state, 3);
    const lua_Integer most = luaL_optinteger(state, 4, lua_Integer(length) + 1);
    luaL_argcheck(state,
        replacementType == LUA_TNUMBER || replacementType == LUA_TSTRING || replacementType == LUA_TFUNCTION
            || replacementType == LUA_TTABLE,
        3, "string/function/table expected");
    // A function or a table's __index may call gsub again, from here.
    TLuaNativeStack::Check(state);
    const bool anchored = *pattern == '^';
    if (anchored) {
        ++pattern;
    }
    MatchWork work{0};
    TLuaPatternMatcher matcher(subject, length, ChargeMatchWork, &work);
    luaL_Buffer buffer;
    luaL_buffinit(state, &buffer);
    const char* s = subject;
    const char* end = matcher.GetSubjectEnd();
    lua_Integer count = 0;
    while (count < most) {
        const MatchAnswer answer = MatchAt(matcher, s, pattern);
        if (answer.failure != nullptr) {
            return luaL_error(state, "%s", answer.failure);
        }
        if (answer.end != nullptr) {
            ++count;
            AddReplacement(state, &buffer, matcher, s, answer.end);
        }
        if (answer.end != nullptr && answer.end > s) {
            s = answer.end;
        } else if (s >= end) {
            break;
        } else if (answer.end == nullptr && !anchored) {
            // The bytes up to where the pattern can match next stay as they are.
            const char* next = matcher.NextStart(s + 1, TLuaPatternMatcher::GetStartItem(pattern));
            const char* kept = next != nullptr ? next : end;
            luaL_addlstring(&buffer, s, std::size_t(kept - s));
            s = kept;
        } else {
            luaL_addchar(&buffer, *s++);
        }
        if (anchored) {
            break;
        }
    }
    luaL_addlstring(&buffer, s, std::size_t(matcher.GetSubjectEnd() - s));
    luaL_pushresult(&buffer);
    lua_pushinteger(state, count);
    return 2;
}

void SetField(lua_State* state, const char* name, lua_CFunction function)
{
    lua_pushstring(state, name);
    lua_pushcfunction(state, function);
    lua_rawset(state, -3);
}

} // namespace

void InstallStringMatching(lua_State* state)
{
    PushRawGlobal(state, LUA_STRLIBNAME);
    if (lua_istable(state, -1)) {
        SetField(state, "find", StringFind);
        SetField(state, "match", StringMatch);
        SetField(state, "gmatch", StringGmatch);
        SetField(state, "gsub", StringGsub);
    }
    lua_pop(state, 1);
}

} // namespace Velt
