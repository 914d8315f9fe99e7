/*
 * Checks how the text of a DAE model file becomes numbers, names, matrices, colours and accessors,
 * and how the root of a skeleton is found in a node tree. The text tests hand a string and a
 * wanted count to a parser and inspect the vector it fills; two of them join long token lists and
 * take strtod and strtol as the reference. The later tests parse small XML literals with TinyXML
 * and hand the elements on. The accessor test reads its sources into one table before it looks
 * anything up.
 */
#include "core/model/dae/DaeText.h"
#include "core/model/dae/TDaeReader.h"
#include "core/model/dae/TDaeSourceTables.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace Velt;

namespace {

// The document owns its whole element tree, so a caller has to store the result: an element taken
// from a temporary would dangle at the end of the statement. Parse errors are not checked here, so
// the literals have to be well formed.
TiXmlDocument Parse(const char* text)
{
    TiXmlDocument document;
    document.Parse(text);
    return document;
}

TEST(DaeText, NumberListsSplitAtAnyWhiteSpaceAndKeepTheirCount)
{
    struct Case {
        const char* text;
        // The count alone decides the size of the result. "1 2 3 4" with count 2 gives {1, 2}, " 1
        // 2" with count 3 is padded to {1, 2, 0}, and a count of 0 gives an empty vector even for
        // "5".
        int count;
        // A word that is no number still takes its place: in "1.5 x -2" the x becomes 0 and -2
        // stays third. The int reading of 1.5 stops at the point and gives 1.
        std::vector<float> floats;
        std::vector<int> ints;
    };
    const Case cases[] = {
        {"1 2 3", 3, {1, 2, 3}, {1, 2, 3}},
        {" 1 2", 3, {1, 2, 0}, {1, 2, 0}},
        {"1  2 3", 3, {1, 2, 3}, {1, 2, 3}},
        {"1\n2\t3\r\n", 3, {1, 2, 3}, {1, 2, 3}},
        {"1 2 3 4", 2, {1, 2}, {1, 2}},
        {"1.5 x -2", 3, {1.5f, 0, -2}, {1, 0, -2}},
        {"", 2, {0, 0}, {0, 0}},
        {nullptr, 1, {0}, {0}},
        {"5", 0, {}, {}},
    };
    for (const Case& c : cases) {
        std::vector<float> floats;
        std::vector<int> ints;
        // Number arrays return true even for null, empty or short text, unlike name arrays, which
        // report missing words.
        EXPECT_TRUE(ParseFloatArrayText(floats, c.text, c.count));
        EXPECT_TRUE(ParseIntArrayText(ints, c.text, c.count));
        EXPECT_EQ(floats, c.floats) << (c.text ? c.text : "null");
        EXPECT_EQ(ints, c.ints) << (c.text ? c.text : "null");
    }
    // This variant takes no count; the text alone sets the size, and white space at either end
    // adds no element.
    std::vector<int> list;
    ParseIntListText(list, " 4\n5  6 ");
    EXPECT_EQ(list, (std::vector<int>{4, 5, 6}));
}

// Every number reads as strtod reads the token alone, to the bit: the plain decimals of a
// model file as well as the rare forms.
TEST(DaeText, NumbersReadExactlyAsStrtodReadsTheToken)
{
    // The reference is strtod followed by a cast to float, not strtof.
    // 1.00000005960464477539062500000001 lies just above the midpoint between 1 and the next
    // float; as a double it rounds to that midpoint, and the cast then rounds to even, giving 1.
    // Rounding straight to float would give the next float up.
    std::vector<std::string> tokens = {"0", "-0", "+1", "-1.25e-3", "1E5", "1e+5", "1e400", "-1e400", "1e-400",
        "4.9e-324", "2.5e-324", "1e-310", "1.4e-45", "7e-46", "3.4028235e38", "3.4028236e38", "1e39",
        "1.00000005960464477539062500000001", "9007199254740993", ".5", "5.", ".", "-.", "1e", "1e-", "00012",
        "1.5abc", "1,5", "--1", "+-1", "abc", "0x1p3", "-0x10", "inf", "-Infinity", "nan", "-nan", "nan(7)"};
    // Values of every size, printed with every precision, as exporters write them.
    std::mt19937 random(7);
    // The exponents reach past the float range: values above about 3.4e38 turn into infinity in
    // the cast, and those below about 1.2e-38 become denormals.
    std::uniform_real_distribution<double> exponent(-40.0, 40.0);
    for (int i = 0; i < 4000; ++i) {
        const double value = std::pow(10.0, exponent(random)) * (i % 2 == 0 ? 1.0 : -1.0);
        char printed[64];
        // The divisors 2, 3 and 19 share no factor, so over 4000 rounds each sign meets both
        // formats at every precision from 0 to 18. The longest result, such as
        // "-1.234567890123456789e-12", fits easily in 64 bytes.
        std::snprintf(printed, sizeof printed, i % 3 == 0 ? "%.*e" : "%.*g", i % 19, value);
        tokens.push_back(printed);
    }
    std::string text;
    const char* const gaps[] = {" ", "\n", "\t ", "\r\n"};
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        // Every token is followed by a gap, and the four gaps take turns, so single characters and
        // pairs of white space all have to end a token without adding an empty one.
        text += tokens[i] + gaps[i % 4];
    }
    std::vector<float> read;
    ParseFloatArrayText(read, text.c_str(), int(tokens.size()));
    // The loop below indexes read by token number, so a wrong size has to stop the test here.
    ASSERT_EQ(read.size(), tokens.size());
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const float expected = float(std::strtod(tokens[i].c_str(), nullptr));
        // Comparing bits rather than floats tells -0 from 0 and lets a NaN equal a NaN with the
        // same bits; with == the nan tokens would fail even when read correctly.
        std::uint32_t expectedBits = 0;
        std::uint32_t readBits = 0;
        std::memcpy(&expectedBits, &expected, sizeof expected);
        std::memcpy(&readBits, &read[i], sizeof read[i]);
        EXPECT_EQ(readBits, expectedBits) << tokens[i];
    }
}

// Every int reads as strtol reads the token in base 10, held to the range of int.
TEST(DaeText, IntsReadExactlyAsStrtolReadsTheToken)
{
    // The last token begins with a UTF-8 no-break space, which is not white space to strtol, so it
    // reads as 0 and not 5. Its literal is split because "\xA05" would take the 5 into the hex
    // escape.
    const std::vector<std::string> tokens = {"0", "-0", "+7", "42", "007", "-13", "2147483647", "2147483648",
        "-2147483648", "-2147483649", "99999999999999999999", "-99999999999999999999", "12abc", "1.5", "1e3",
        "1,5", "0x10", "abc", "-", "+", "+-1", "--1", "-x", "\xC2\xA0" "5"};
    std::string text;
    for (const std::string& token : tokens)
        text += token + "\n";
    std::vector<int> read;
    ParseIntArrayText(read, text.c_str(), int(tokens.size()));
    ASSERT_EQ(read.size(), tokens.size());
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const long value = std::strtol(tokens[i].c_str(), nullptr, 10);
        // strtol saturates at the range of long, which may be wider than int: where long has 64
        // bits, 2147483648 arrives whole and is cut to 2147483647 here. The lowest int is written
        // as a subtraction because 2147483648 itself does not fit an int.
        const int expected = value > 2147483647L ? 2147483647 : value < -2147483648L ? -2147483647 - 1 : int(value);
        EXPECT_EQ(read[i], expected) << tokens[i];
    }
}

TEST(DaeText, NameArraysReportMissingWords)
{
    std::vector<TString> words;
    // With two words for a count of 3 the call returns false, yet the vector still has three
    // entries, the last one empty.
    EXPECT_FALSE(ParseNameArrayText(words, "hip knee", 3));
    EXPECT_EQ(words, (std::vector<TString>{"hip", "knee", ""}));
    // The same vector is passed again, so the earlier words have to be replaced and not added to.
    // The long name has 44 characters and must come through uncut.
    EXPECT_TRUE(ParseNameArrayText(words, "a_very_long_joint_name_of_more_than_31_bytes\nb", 2));
    EXPECT_EQ(words[0], "a_very_long_joint_name_of_more_than_31_bytes");
    EXPECT_EQ(words[1], "b");
}

TEST(DaeText, MatricesScaleOnlyTheirTranslation)
{
    TMat4 m;
    // The numbers run row by row, which puts the translation in the last column of the first three
    // rows. The scale 0.01 turns 5, 6, 7 into 0.05, 0.06, 0.07 and leaves the 1s on the diagonal
    // alone.
    ParseMatrixText(m, "1 0 0 5 0 1 0 6 0 0 1 7 0 0 0 1", 0.01f);
    EXPECT_FLOAT_EQ(m.m[0][3], 0.05f);
    EXPECT_FLOAT_EQ(m.m[1][3], 0.06f);
    EXPECT_FLOAT_EQ(m.m[2][3], 0.07f);
    EXPECT_FLOAT_EQ(m.m[3][3], 1.0f);
    EXPECT_FLOAT_EQ(m.m[1][1], 1.0f);
    // The matrix still holds the values of the first call, so the 0 in its last corner shows that
    // the call overwrites old entries.
    ParseMatrixText(m, "2 3", 1.0f); // too short: the rest is 0
    EXPECT_FLOAT_EQ(m.m[0][1], 3.0f);
    EXPECT_FLOAT_EQ(m.m[3][3], 0.0f);
}

TEST(DaeText, ColourAndFloatParams)
{
    // The diffuse colour has only three numbers, one of them after a line break; the absent alpha
    // reads as 0, not as 1.
    const TiXmlDocument document = Parse("<phong><diffuse><color>0.5 0.25\n1</color></diffuse>"
                                         "<shininess><float>20</float></shininess><ambient/></phong>");
    const TiXmlElement* phong = document.RootElement();
    // Starting from 9 shows that a 0 found later was written by the reader and not left over.
    TColor color(9, 9, 9, 9);
    ReadColorParam(color, phong->FirstChildElement("diffuse"));
    EXPECT_EQ(color.r, 0.5f);
    EXPECT_EQ(color.g, 0.25f);
    EXPECT_EQ(color.b, 1.0f);
    EXPECT_EQ(color.a, 0.0f);
    ReadColorParam(color, phong->FirstChildElement("ambient"));
    EXPECT_EQ(color.r, 0.0f);
    // FirstChildElement returns null for an absent child, so callers may pass its result on
    // without a test of their own.
    ReadColorParam(color, nullptr);
    EXPECT_EQ(color.g, 0.0f);
    EXPECT_EQ(ReadFloatParam(phong->FirstChildElement("shininess")), 20.0f);
    // The element is there but holds a color and no float child, which reads as 0 just like a null
    // element.
    EXPECT_EQ(ReadFloatParam(phong->FirstChildElement("diffuse")), 0.0f);
    EXPECT_EQ(ReadFloatParam(nullptr), 0.0f);
}

TEST(DaeSources, AccessorsLayOutNamedComponentsAndRefuseReadsOutside)
{
    // In "gap" the param without a name gives no component but still uses up offset 0, and the
    // float2 param covers two offsets, which leaves {1, 2}. The second "s" repeats both a source
    // id and an array id. "self" gives its source and its array the same id, so the two kinds of
    // id must not clash.
    const TiXmlDocument document = Parse(R"(<mesh>
      <source id="s"><float_array id="a" count="18">0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17</float_array>
        <technique_common><accessor source="#a" count="6" stride="3">
          <param name="X" type="float"/><param name="Y" type="float"/><param name="Z" type="float"/>
        </accessor></technique_common></source>
      <source id="gap"><float_array id="b" count="4">1 2 3 4</float_array>
        <technique_common><accessor source="#b" count="2" stride="3">
          <param type="float"/><param name="UV" type="float2"/>
        </accessor></technique_common></source>
      <source id="s"><float_array id="a" count="1">99</float_array></source>
      <source id="lost"><technique_common><accessor source="#nowhere" count="1"/></technique_common></source>
      <source id="self"><Name_array id="self" count="2">hip knee</Name_array>
        <technique_common><accessor source="#self" count="2"><param name="J" type="name"/></accessor></technique_common></source>
    </mesh>)");
    TDaeSourceTables tables;
    std::vector<bool> results;
    for (const TiXmlElement* source = document.RootElement()->FirstChildElement("source"); source != nullptr;
         source = source->NextSiblingElement("source"))
        results.push_back(tables.ReadSource(*source));
    // The results follow document order. The repeated "s" has no accessor and still succeeds; only
    // "lost" fails, because its accessor names an array that does not exist.
    EXPECT_EQ(results, (std::vector<bool>{true, true, true, false, true}));

    const TDaeAccessor* xyz = tables.FindFloatAccessor("s");
    ASSERT_NE(xyz, nullptr);
    EXPECT_EQ(xyz->componentOffsets, (std::vector<int>{0, 1, 2}));
    // Record 5 with stride 3 and offset 1 is element 5 * 3 + 1 = 16, and the array holds its own
    // indices as values.
    EXPECT_EQ(xyz->GetFloat(5, 1), 16.0f);
    EXPECT_EQ((*tables.FindFloatArray("a"))[0], 0.0f); // the first array of an id stays
    EXPECT_TRUE(xyz->IsValidRecord(5));
    EXPECT_FALSE(xyz->IsValidRecord(6));
    EXPECT_EQ(xyz->GetFloat(6, 0), 0.0f);
    // Component 3 does not exist. Plain index arithmetic would land on element 3, the X of the
    // next record, so the 0 shows that the component number is checked as well as the record.
    EXPECT_EQ(xyz->GetFloat(0, 3), 0.0f);

    const TDaeAccessor* gap = tables.FindFloatAccessor("gap");
    ASSERT_NE(gap, nullptr);
    EXPECT_EQ(gap->componentOffsets, (std::vector<int>{1, 2}));
    EXPECT_TRUE(gap->IsValidRecord(0));
    EXPECT_FALSE(gap->IsValidRecord(1)); // its components would lie at 4 and 5

    const TDaeAccessor* joints = tables.FindNameAccessor("self");
    ASSERT_NE(joints, nullptr);
    EXPECT_EQ(joints->GetName(1, 0), "knee");
    EXPECT_EQ(tables.FindFloatAccessor("lost"), nullptr);
}

TEST(DaeSkeletonRoot, TheLowestCommonAncestorOfAllSkeletonReferences)
{
    const TiXmlDocument document = Parse(R"(<visual_scene id="scene">
      <node id="Rig"><node id="Hips"><node id="LegL"/><node id="LegR"><node id="FootR"/></node></node></node>
      <node id="Cat"><instance_controller><skeleton>#LegL</skeleton></instance_controller>
        <instance_controller><skeleton>#LegR</skeleton><skeleton>#FootR</skeleton></instance_controller></node>
      <node id="Hat"><instance_controller><skeleton>#Elsewhere</skeleton></instance_controller></node>
    </visual_scene>)");
    const TiXmlElement& scene = *document.RootElement();
    // The same string goes through the call for every node and gathers the result: LegL and LegR
    // meet in Hips, and FootR already lies below it. Hat refers to an id outside the scene, which
    // must leave the root found so far as it is.
    TString root;
    for (const TiXmlElement* node = scene.FirstChildElement("node"); node != nullptr;
         node = node->NextSiblingElement("node"))
        TDaeReader::FindSkeletonRoot(*node, root, scene);
    EXPECT_EQ(root, "Hips");

    // Each row holds two ids and the expected answer. A node counts as its own ancestor, so LegR
    // and FootR give LegR. LegL and Cat share only the scene element, whose id is not an answer,
    // so the result is empty, as it is for an unknown id.
    const char* const pairs[][3] = {{"LegL", "LegR", "Hips"}, {"LegR", "FootR", "LegR"},
        {"Rig", "Rig", "Rig"}, {"LegL", "Cat", ""}, {"LegL", "Nowhere", ""}};
    for (const auto& p : pairs) {
        // The starting text shows that a search without a result clears the string instead of
        // leaving it alone.
        TString result("unset");
        TDaeReader::FindCommonAncestorId(scene, p[0], p[1], result);
        EXPECT_EQ(result, p[2]) << p[0] << " " << p[1];
    }
}

} // namespace
