/*
 * Pins the text rules of asset names: a base, an optional contained name in angle brackets, and
 * options after the first question mark. The tests take names apart, format option sets on their
 * own, and then add and remove options to see that any spelling comes back in one form. Tables of
 * inputs and expected strings carry the edge cases, above all the empty option.
 */
#include "core/graphics/assets/AssetNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Velt;

namespace {

// The vector keeps the set's own iteration order, so expected lists must be written sorted,
// without repeats and with the empty option first.
std::vector<std::string> OptionsOf(const char* name)
{
    TAssetOptionSet set;
    ParseAssetOptions(name, set);
    std::vector<std::string> options;
    for (const TString& option : set) {
        options.push_back(option.c_str());
    }
    return options;
}

TEST(AssetNames, BaseNameIsTheTextBeforeTheFirstQuestionMark)
{
    EXPECT_STREQ("ui/button.png", GetAssetBaseName("ui/button.png").c_str());
    EXPECT_STREQ("", GetAssetBaseName("?noqueue").c_str());
    EXPECT_STREQ("cat.p3d<MaxScene>", GetAssetBaseName("cat.p3d<MaxScene>?slow?a").c_str());
}

TEST(AssetNames, OptionsAreThePiecesBetweenCommasAndQuestionMarks)
{
    struct Case {
        const char* name;
        std::vector<std::string> options;
    };
    const Case cases[] = {
        {"plain", {}},
        {"a?slow,proxyload", {"proxyload", "slow"}},
        {"a?slow?proxyload", {"proxyload", "slow"}},
        {"a?group=0,group=0", {"group=0"}},
        {"a?,x", {"", "x"}}, // a separator at the start gives an empty option
        {"a?x,,y", {"", "x", "y"}},
        {"a?x,", {"x"}}, // a separator at the very end adds nothing
        {"a?", {}},
        {"a?mask=", {"mask="}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.options, OptionsOf(c.name)) << c.name;
    }
}

TEST(AssetNames, RebuiltNamesHaveOneCanonicalForm)
{
    struct Case {
        const char* name;
        const char* options;
        bool add;
        const char* expected;
    };
    const Case cases[] = {
        {"img?b,a", "a,c", true, "img?a,b,c"},
        {"img?a,b", "", true, "img?a,b"},
        {"img", "", true, "img"}, // no "?" appears for nothing
        {"img", "slow", true, "img?slow"},
        {"img?b?a?b", "", true, "img?a,b"},
        {"img?,x", "", true, "img?,x"},         // the empty option survives
        {"img?slow", "slow", false, "img"},     // removing the only option drops the "?"
        {"img?a,b,c", "b,z", false, "img?a,c"}, // options the name lacks are ignored
        {"cat.p3d<Mesh>?x", "y", true, "cat.p3d<Mesh>?x,y"},
    };
    for (const Case& c : cases) {
        const TString rebuilt
            = c.add ? AddAssetOptions(c.name, c.options) : RemoveAssetOptions(c.name, c.options);
        EXPECT_STREQ(c.expected, rebuilt.c_str()) << c.name << " / " << c.options;
    }
    // Separator, order and repetition vanish on a rebuild, even when nothing is added: both sides
    // become img?proxyload,slow.
    EXPECT_EQ(AddAssetOptions("img?slow,proxyload", ""), AddAssetOptions("img?proxyload?slow,slow", ""));
}

TEST(AssetNames, EmptySetFormatsToNothing)
{
    EXPECT_STREQ("", FormatAssetOptions({}).c_str());
    // A set with one empty option is not an empty set, so the question mark stays.
    EXPECT_STREQ("?", FormatAssetOptions({TString()}).c_str());
}

TEST(AssetNames, ContainedNameIsInsideTheLastAngleBrackets)
{
    EXPECT_STREQ("MaxScene", GetContainedAssetName("cat.p3d<MaxScene>").c_str());
    // Two bracket pairs stand here; the last one counts, and the option text behind it is left
    // out.
    EXPECT_STREQ("animation", GetContainedAssetName("a<b>.dae<animation>?x").c_str());
    EXPECT_STREQ("", GetContainedAssetName("cat.p3d").c_str());
}

} // namespace
