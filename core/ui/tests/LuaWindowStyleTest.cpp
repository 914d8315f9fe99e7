// The Lua style reader: the look-up order through the creation table, the style in force
// and its parents, the conversions of each reader, and the stack left as it was found.
#include "ScriptFixture.h"

#include "core/ui/TLuaWindowStyle.h"
#include "core/ui/script/TLuaFunction.h"
#include "core/ui/script/TLuaTable.h"

using namespace Velt;

namespace {

// Gives each test one script and a way to turn a Lua expression into the creation table that a
// style reads from.
class LuaWindowStyleTest : public ScriptTest {
protected:
    // A style over the table that the Lua expression gives.
    std::unique_ptr<TLuaTable> TableOf(const char* expression)
    {
        lua_State* state = script.GetLuaState();
        // Asks for one result, which stays on the stack for the TLuaTable below to take.
        EXPECT_EQ(0, script.DoLuaString((std::string("return ") + expression).c_str(), -1, 1));
        return std::make_unique<TLuaTable>(state);
    }

    // As a member it outlives the tables and styles that a test body makes, which refer to its Lua
    // state.
    TScript script;
};

TEST_F(LuaWindowStyleTest, KeysAreFoundInTheTableThenTheStyleInForceAndItsParents)
{
    // The style in force sits two levels below the style with deep: colour is found one parent up,
    // deep two parents up.
    Run(script, "gCurrentDefaultStyle = { size = 2, shown = true, parent = { parent = { deep = 'grand' }, "
                "colour = 'mid' } }");
    std::unique_ptr<TLuaTable> table
        = TableOf("{ size = 7.9, down = -7.9, text = '12', word = 'abc', shown = false, flag = 0, two = 2, "
                  "yes = 'true', sub = {}, parent = { own = 'not followed' } }");
    TLuaWindowStyle style(*table, script);
    lua_State* state = script.GetLuaState();
    // The height that each reader has to restore, whether the key was found or not.
    const int top = lua_gettop(state);

    struct IntCase {
        const char* key;
        int expected;
    };
    // Fractions are cut towards zero, so 7.9 gives 7 and -7.9 gives -7. A word that is no number
    // reads as 0; the default 42 is for missing keys.
    const IntCase ints[] = {{"size", 7}, {"down", -7}, {"text", 12}, {"word", 0}, {"missing", 42}};
    for (const IntCase& c : ints) {
        EXPECT_EQ(c.expected, style.GetInt(c.key, 42)) << c.key;
        EXPECT_EQ(top, lua_gettop(state)) << c.key;
    }
    struct StringCase {
        const char* key;
        const char* expected;
    };
    // A false in the own table ends the search: shown reads as an empty string although the style
    // says true. The parent entry of the own table is not followed, so own falls back to the
    // default.
    const StringCase strings[] = {{"size", "7.9"}, {"shown", ""}, {"colour", "mid"}, {"deep", "grand"},
        {"own", "fallback"}, {"text", "12"}};
    for (const StringCase& c : strings) {
        EXPECT_STREQ(c.expected, style.GetString(c.key, "fallback").c_str()) << c.key;
        EXPECT_EQ(top, lua_gettop(state)) << c.key;
    }
    EXPECT_FALSE(style.GetBool("shown", true));
    EXPECT_FALSE(style.GetBool("flag", true));
    EXPECT_TRUE(style.GetBool("two", false));
    EXPECT_TRUE(style.GetBool("missing", true));
    LogLines();
    EXPECT_FALSE(style.GetBool("yes", true));
    // PopBool leaves a table on the stack, but GetBool must still restore the height, which the
    // check after the log comparison confirms.
    EXPECT_FALSE(style.GetBool("sub", true));
    EXPECT_EQ((std::vector<std::string>{"PopBool used on lua string true",
                  "PopBool used on a type that isn't a number, a boolean, or nil. (type: 5)"}),
        LogLines());
    EXPECT_EQ(top, lua_gettop(state));

    std::unique_ptr<TLuaTable> sub(style.GetTable("sub"));
    EXPECT_NE(nullptr, sub);
    EXPECT_EQ(nullptr, style.GetTable("missing"));
    // A holder comes back even for a string, so a non-null result does not prove that the value is
    // a function.
    std::unique_ptr<TLuaFunction> notAFunction(style.GetFunction("word"));
    EXPECT_NE(nullptr, notAFunction);
    EXPECT_EQ(top, lua_gettop(state));
}

TEST_F(LuaWindowStyleTest, WithoutAStyleTableOnlyTheOwnTableAndWithoutATableTheGlobals)
{
    // A style in force that is not a table counts as none. The global width stays out of reach as
    // long as the window has a table of its own, and is found only when that table is nil.
    Run(script, "gCurrentDefaultStyle = 'not a table' width = 300");
    std::unique_ptr<TLuaTable> table = TableOf("{ height = 20 }");
    TLuaWindowStyle style(*table, script);
    EXPECT_EQ(20, style.GetInt("height", 0));
    EXPECT_EQ(-1, style.GetInt("width", -1));

    std::unique_ptr<TLuaTable> none = TableOf("nil");
    TLuaWindowStyle globals(*none, script);
    EXPECT_EQ(300, globals.GetInt("width", -1));
    EXPECT_EQ(0, lua_gettop(script.GetLuaState()));
}

// A chain of parent styles that a script made to loop, or made very long, is read no
// further than kMostStyles styles: keys found on the way are found, the others read as
// missing, and the first such look-up of the window is logged.
TEST_F(LuaWindowStyleTest, AChainThatLoopsOrNeverEndsIsReadOnlyAsFarAsTheLimit)
{
    struct Case {
        const char* what;
        const char* chain;
    };
    // In the third case the loop hangs 1000 parents behind the first style, so far sits in style
    // 1001, well past the limit of 100.
    const Case cases[] = {
        {"a style that is its own parent", "local s = { near = 1 } s.parent = s gCurrentDefaultStyle = s"},
        {"two styles that are each other's parent",
            "local a, b = { near = 1 }, {} a.parent, b.parent = b, a gCurrentDefaultStyle = a"},
        {"a chain past the limit", "local s = { near = 1 } gCurrentDefaultStyle = s "
                                   "for i = 1, 1000 do s.parent = {} s = s.parent end s.far = 1"},
    };
    for (const Case& c : cases) {
        Run(script, c.chain);
        std::unique_ptr<TLuaTable> table = TableOf("{ own = 3 }");
        // A new style for each case, so the log line that comes once per style is expected again
        // each time.
        TLuaWindowStyle style(*table, script);
        LogLines();
        EXPECT_EQ(1, style.GetInt("near", -1)) << c.what;
        EXPECT_EQ(-1, style.GetInt("missing", -1)) << c.what;
        EXPECT_EQ(-1, style.GetInt("far", -1)) << c.what;
        EXPECT_EQ(3, style.GetInt("own", -1)) << c.what;
        const std::vector<std::string> lines = LogLines();
        // Both missing and far run into the limit, yet they share one line; near and own are found
        // before it.
        ASSERT_EQ(1u, lines.size()) << c.what;
        EXPECT_NE(std::string::npos, lines[0].find("loops or is longer than 100 styles")) << lines[0];
        EXPECT_EQ(0, lua_gettop(script.GetLuaState())) << c.what;
    }
}

} // namespace
