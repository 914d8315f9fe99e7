/*
 * Compares the engine's string functions with those of a plain LuaJIT state, call by call. The
 * same Lua harness is loaded into both states; it makes the call under pcall and turns all
 * results, or the error message, into one string, so that an equal string means equal behaviour,
 * failures included. No expected answers are written down: the plain state supplies them at run
 * time. One test goes through a fixed table of edge cases and a few whole Lua texts, the other
 * through random patterns from a fixed seed.
 */
#include "ScriptFixture.h"

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

using namespace Velt;

namespace {

// Describes what a call of a string function gave: pcall's answers, strings quoted.
const char kHarnessSource[] = R"lua(
local function Show(...)
    local out = {}
    for i = 1, select("#", ...) do
        local value = select(i, ...)
        out[#out + 1] = type(value) == "string" and string.format("%q", value) or tostring(value)
    end
    return table.concat(out, ",")
end
local function All(subject, pattern)
    local out = {}
    for a, b in string.gmatch(subject, pattern) do
        out[#out + 1] = Show(a, b)
    end
    return table.concat(out, ";")
end
local function Joined(...)
    return table.concat({...}, "|")
end
function Describe(name, subject, pattern, third, fourth)
    if name == "gmatch" then
        return Show(pcall(All, subject, pattern))
    elseif name == "gsubf" then
        return Show(pcall(string.gsub, subject, pattern, Joined, fourth))
    end
    return Show(pcall(string[name], subject, pattern, third, fourth))
end
function DescribeText(text)
    local ok, message = pcall(loadstring(text))
    return Show(ok, message)
end
)lua";

// The engine's string functions next to LuaJIT's own, in a bare state.
class PatternOracle {
public:
    // Only this state is opened by hand; the other comes with the TScript member and already has
    // the engine's functions in place.
    PatternOracle() : m_bare(luaL_newstate())
    {
        // Gives the bare state the stock string library, which serves as the reference.
        luaL_openlibs(m_bare);
        Load(m_script.GetLuaState());
        Load(m_bare);
    }
    // Closes only the state opened here, since the other belongs to m_script.
    ~PatternOracle() { lua_close(m_bare); }

    // name: "find", "match", "gmatch", "gsub" or "gsubf" (gsub with a function).
    struct Call {
        // Any other name is looked up in the string table, so "find", "match" and "gsub" pass
        // straight through. "gmatch" is run to its end and its captures are joined, and "gsubf"
        // gets a function that joins the captures with a bar.
        std::string name;
        std::string subject;
        std::string pattern;
        // What it means depends on the function: the start position for find and match, the
        // replacement for gsub. gmatch and gsubf ignore it.
        std::string third; // "nil", a number, "true" or a replacement text
        std::string fourth;
    };

    void Expect(const Call& call)
    {
        const std::string ours = Describe(m_script.GetLuaState(), call);
        const std::string theirs = Describe(m_bare, call);
        // The answer of the bare state stands first, as the expected value; the call is written
        // out because the strings alone would not tell which case failed.
        EXPECT_EQ(theirs, ours) << call.name << "(" << Quoted(call.subject) << ", " << Quoted(call.pattern)
                                << ", " << call.third << ", " << call.fourth << ")";
    }

    // Runs the text in both states: the same outcome, error positions included.
    void ExpectText(const std::string& text)
    {
        EXPECT_EQ(DescribeText(m_bare, text), DescribeText(m_script.GetLuaState(), text)) << text;
    }

private:
    // The ASSERT leaves only this function, not the constructor that called it, so a harness that
    // fails to load shows up again in the results of the calls.
    static void Load(lua_State* state) { ASSERT_EQ(0, luaL_dostring(state, kHarnessSource)); }

    static std::string Quoted(const std::string& text)
    {
        std::string quoted = "\"";
        for (char c : text) {
            // A zero byte is spelled out as \0, or it would be invisible in the failure message.
            quoted += c == '\0' ? std::string("\\0") : std::string(1, c);
        }
        return quoted + "\"";
    }

    // "nil", "true", or a number where the text reads as one; otherwise the text.
    static void PushArgument(lua_State* state, const std::string& text)
    {
        if (text == "nil") {
            lua_pushnil(state);
        } else if (text == "true") {
            lua_pushboolean(state, 1);
        } else if (text.find_first_of("0123456789") != std::string::npos
            && text.find_first_not_of("-0123456789.") == std::string::npos) {
            lua_pushnumber(state, std::strtod(text.c_str(), nullptr));
        } else {
            lua_pushlstring(state, text.data(), text.size());
        }
    }

    static std::string Describe(lua_State* state, const Call& call)
    {
        lua_getglobal(state, "Describe");
        lua_pushstring(state, call.name.c_str());
        // The lengths are passed along for subject and pattern, so zero bytes inside them reach
        // Lua instead of ending the string.
        lua_pushlstring(state, call.subject.data(), call.subject.size());
        lua_pushlstring(state, call.pattern.data(), call.pattern.size());
        PushArgument(state, call.third);
        PushArgument(state, call.fourth);
        // All five arguments are always passed, so "nil" arrives as an explicit nil and not as a
        // missing argument. Calls that really lack arguments are tested through whole texts.
        return TakeResult(state, lua_pcall(state, 5, 1, 0));
    }

    static std::string DescribeText(lua_State* state, const std::string& text)
    {
        lua_getglobal(state, "DescribeText");
        lua_pushlstring(state, text.data(), text.size());
        return TakeResult(state, lua_pcall(state, 1, 1, 0));
    }

    static std::string TakeResult(lua_State* state, int result)
    {
        // On failure lua_pcall leaves the message where the result would be, so both outcomes are
        // read and popped in the same way; the prefix keeps a broken harness from looking like an
        // answer.
        std::string text = result == 0 ? "" : "harness failed: ";
        std::size_t length = 0;
        const char* bytes = lua_tolstring(state, -1, &length);
        // Copied before the pop, because Lua may free the string once it is off the stack. A value
        // that is not a string gives a null pointer and is shown as a question mark.
        text.append(bytes != nullptr ? bytes : "?", bytes != nullptr ? length : 1);
        lua_pop(state, 1);
        return text;
    }

    TScript m_script;
    lua_State* m_bare;
};

std::string Repeat(const std::string& text, int count)
{
    std::string repeated;
    for (int i = 0; i < count; ++i) {
        repeated += text;
    }
    return repeated;
}

using LuaPattern = ScriptTest;

TEST_F(LuaPattern, TheStringFunctionsAnswerAsLuaJitDoes)
{
    // Built by count, since a literal "\0" would be taken as a C string and come out empty.
    const std::string zero(1, '\0');
    // In find the fourth value asks for plain text, in gsub it limits the replacements: "%w+" with
    // "%0 %0" and 1 turns "hello world" into "hello hello world". Among the limits, 33 open
    // brackets are one more than the 32 captures Lua allows, and 199 and 200 repeats of ".-" test
    // two neighbouring lengths.
    const PatternOracle::Call calls[] = {
        // find: plain text, init, anchors
        {"find", "hello world", "o w", "nil", "nil"},
        {"find", "a.c", ".", "1", "true"},
        {"find", "a+b", "+", "nil", "nil"},
        {"find", "abcabc", "c", "3.7", "nil"},
        {"find", "abcabc", "c", "-3.5", "nil"},
        {"find", "abc", "", "10", "nil"},
        {"find", "abc", "b", "-10", "nil"},
        {"find", "abc", "b", "0", "nil"},
        {"find", "", "", "nil", "nil"},
        {"find", "", "", "2", "nil"},
        {"find", "abc", "^b", "2", "nil"},
        {"find", "abc", "$", "nil", "nil"},
        {"find", "a$c", "$c", "nil", "nil"},
        {"find", "THE (quick) fox", "%f[%a]%a+", "5", "nil"},
        {"find", "a(b(c)d)e", "%b()", "nil", "nil"},
        {"find", "abc", "b", "x", "nil"},
        {"find", "12345", "3", "nil", "nil"},
        // zero bytes: a pattern ends at its first zero; plain text does not
        {"find", "a" + zero + "b", zero + "b", "nil", "nil"},
        {"find", "a" + zero + "b", "%z", "nil", "nil"},
        {"find", "ab", "a" + zero + "x", "nil", "nil"},
        {"match", "ab", "a" + zero + "x", "nil", "nil"},
        {"find", "a" + zero + ".", "a" + zero + ".", "nil", "nil"},
        // match: captures, classes, sets
        {"match", "key = value", "(%w+)%s*=%s*(%w+)", "nil", "nil"},
        {"match", "  x", "^%s*()", "nil", "nil"},
        {"match", "hello", ".-(l+)(.*)", "nil", "nil"},
        {"match", "2024-01-05", "(%d+)-(%d+)-(%d+)", "nil", "nil"},
        {"match", "[[x]]", "%[%[(.-)%]%]", "nil", "nil"},
        {"match", "aa", "(a)%1", "nil", "nil"},
        {"match", "\x80\xff", "[\x80-\xff]+", "nil", "nil"},
        {"match", "a b\tc", "%g+%s%G", "nil", "nil"},
        {"match", "x]-^", "[%]%-^]+", "nil", "nil"},
        {"match", "a]", "[^]]", "nil", "nil"},
        {"match", "a-z]", "[a-]+", "nil", "nil"},
        {"match", "ab-z", "[%a-z]+", "nil", "nil"},
        {"match", "cab", "[z-a]", "nil", "nil"},
        {"match", "aaab", "a-b", "nil", "nil"},
        {"match", "", ".-", "nil", "nil"},
        // malformed patterns and limits
        {"find", "abc", "%", "nil", "nil"},
        {"find", "abc", "[a", "nil", "nil"},
        {"find", "abc", "[^]", "nil", "nil"},
        {"find", "abc", "%f", "nil", "nil"},
        {"find", "abc", "%bx", "nil", "nil"},
        {"find", "abc", "(a", "nil", "nil"},
        {"match", "abc", "a)", "nil", "nil"},
        {"find", "abc", "%1", "nil", "nil"},
        {"match", "aa", "(a%1)", "nil", "nil"},
        {"find", "abc", std::string(33, '('), "nil", "nil"},
        {"find", "abc", Repeat(".-", 199), "nil", "nil"},
        {"find", "abc", Repeat(".-", 200), "nil", "nil"},
        {"find", std::string(200, 'a'), Repeat("a?", 200), "nil", "nil"},
        // gmatch
        {"gmatch", "a=1, b=2", "(%w+)=(%w+)", "nil", "nil"},
        {"gmatch", "abc", "", "nil", "nil"},
        {"gmatch", "abc", "()", "nil", "nil"},
        {"gmatch", "^a^b", "^.", "nil", "nil"},
        {"gmatch", "abc", "%", "nil", "nil"},
        // gsub: texts, escapes, counts, tables, functions
        {"gsub", "hello world", "%w+", "%0 %0", "1"},
        {"gsub", "hello", "(l)(l)", "%2%1%0%%", "nil"},
        {"gsub", "abc", "b", "%", "nil"},
        {"gsub", "abc", "b", "%x", "nil"},
        {"gsub", "abc", "b", "%2", "nil"},
        {"gsub", "abc", "()b", "%1", "nil"},
        {"gsub", "hello", "", "-", "nil"},
        {"gsub", "hello", "l*", "-", "nil"},
        {"gsub", "hello", "l", "-", "-1"},
        {"gsub", "hello", "l", "-", "1.7"},
        {"gsub", "hello", "l", "-", "2"},
        {"gsub", "hello", "^h", "H", "nil"},
        {"gsub", "hello", "l", "true", "nil"},
        {"gsub", "hello", "l", "-", "x"},
        {"gsub", "abc", "b", "a" + zero + "b", "nil"},
        {"gsubf", "abc", "(.)()", "nil", "nil"},
        {"gsubf", "a b", "%s", "nil", "nil"},
    };
    // One pair of states serves all the calls, so the cases also run one after another in states
    // that have seen earlier errors.
    PatternOracle oracle;
    for (const PatternOracle::Call& call : calls) {
        oracle.Expect(call);
    }
    // Whole texts cover what a Call cannot hold: method calls, tables with an __index function,
    // replacement functions that fail or return a table, missing arguments, and an iterator called
    // after its end.
    const char* texts[] = {
        "local s = ('x'):rep(3) return s:find('%')",
        "local t = setmetatable({}, {__index = function(t, k) return k:upper() end}) "
        "local r = string.gsub('$a and $b', '%$(%w+)', t) return r",
        "local r = string.gsub('abc', '.', {a = 1, b = true}) return r",
        "local r = string.gsub('abc', '.', function() return {} end) return r",
        "local r = string.gsub('abc', '.', function(c) if c == 'b' then error('inner') end end) return r",
        "local r = string.find() return r",
        "local r = ('abc'):gsub('.', {}, 'q') return r",
        "local it = string.gmatch('abc', '.') local r = it() .. it() .. it() .. tostring(it()) return r",
    };
    for (const char* text : texts) {
        oracle.ExpectText(text);
    }
}

// Random short patterns and subjects from pieces that mix every feature.
TEST_F(LuaPattern, RandomPatternsAnswerAsLuaJitDoes)
{
    // Incomplete pieces such as a lone "%", "[" or "(" are included on purpose, so that many
    // patterns are malformed and the error messages are compared too.
    const char* pieces[] = {"a", "b", ".", "%a", "%d", "%s", "%w", "%p", "%U", "[ab]", "[^a]", "[a-c]",
        "[%d%]]", "[a-]", "(", ")", "()", "*", "+", "-", "?", "^", "$", "%b()", "%f[%w]", "%1", "%2", "%",
        "[", "]", "x", "%.", "-"};
    const char subjectBytes[] = "ab(c) 1.x-]A";
    // Serves both as start position and as replacement, so some calls get an argument of the wrong
    // kind, and both sides must reject it alike.
    const char* thirds[] = {"nil", "1", "2", "-2", "5", "true", "<%0>", "%1%2", "%"};
    const char* fourths[] = {"nil", "0", "1", "2", "true"};
    const char* names[] = {"find", "match", "gmatch", "gsub", "gsubf"};
    // The standard fixes the numbers that this generator gives for a seed, so every run tries the
    // same calls. Adding a piece or changing the order of the draws below changes all later cases.
    std::mt19937 random(20240611);
    // A plain remainder instead of a library distribution, whose results may differ between
    // standard libraries; the slight bias does not matter here.
    auto pick = [&random](std::size_t count) { return std::size_t(random() % count); };
    PatternOracle oracle;
    for (int round = 0; round < 3000; ++round) {
        PatternOracle::Call call;
        call.name = names[pick(std::size(names))];
        // Zero to six pieces, so the empty pattern occurs as well; the subject below gets zero to
        // twelve bytes.
        for (std::size_t i = pick(7); i > 0; --i) {
            call.pattern += pieces[pick(std::size(pieces))];
        }
        for (std::size_t i = pick(13); i > 0; --i) {
            // One less than the array's size leaves out the zero that ends the literal.
            call.subject += subjectBytes[pick(sizeof(subjectBytes) - 1)];
        }
        call.third = thirds[pick(std::size(thirds))];
        call.fourth = fourths[pick(std::size(fourths))];
        oracle.Expect(call);
        // Stops at the first difference, so that one fault does not fill the output with thousands
        // of messages.
        if (HasFailure()) {
            break;
        }
    }
}

} // namespace
