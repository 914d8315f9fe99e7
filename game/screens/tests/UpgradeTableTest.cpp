/*
 * Checks the upgrade table twice: exact values at its ends and outside it, then every row against
 * the game's own strings. The first test uses labels from the fixture, the second loads
 * strings.xml into a table of its own. Both rest on the number each upgrade carries, which links
 * its picture to its name and description.
 */
#include "game/screens/upgrades/UpgradeTable.h"

#include "core/foundation/TStringTable.h"
#include "game/screens/tests/SourceAssets.h"
#include "game/shop/tests/ShopFixture.h"

#include <set>
#include <string>

using namespace Velt;

namespace {

class UpgradeTableTest : public ShopTest::ShopFixture {
protected:
    UpgradeTableTest()
    {
        // Numbers 15, 1 and 29 are those of upgrades 0, 17 and 32, the valid ones tried below.
        AddStrings({{"upgrade_name_15", "Slow lever"}, {"upgrade_dec_15", "Slower belt"},
            {"upgrade_name_29", "Rocket belt"}, {"upgrade_dec_29", "Fastest belt"}, {"upgrade_name_1", "Jukebox"},
            {"upgrade_dec_1", "Music"}});
    }
};

TEST_F(UpgradeTableTest, TheFourColumnsOfTheEndsAndOutsideTheTable)
{
    // Index 32 is the last upgrade and 33 the first past the end. Outside the table the price is
    // 10000000 and the texts are empty.
    const struct {
        int upgrade;
        int price;
        const char* name;
        const char* description;
        const char* picture;
    } cases[] = {
        // The labels and the picture carry a number of their own, not the index.
        {0, 125, "Slow lever", "Slower belt", "shopping/up_15.png"},
        {17, 600, "Jukebox", "Music", "shopping/up_1.png"},
        {32, 2400, "Rocket belt", "Fastest belt", "shopping/up_29.png"},
        {33, 10000000, "", "", ""},
        {-1, 10000000, "", "", ""},
        {1 << 30, 10000000, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.upgrade);
        EXPECT_EQ(GetUpgradePrice(c.upgrade), c.price);
        EXPECT_EQ(GetUpgradeNameLabel(c.upgrade), TString(c.name));
        EXPECT_EQ(GetUpgradeDescriptionLabel(c.upgrade), TString(c.description));
        EXPECT_EQ(GetUpgradePicture(c.upgrade), TString(c.picture));
    }
}

TEST_F(UpgradeTableTest, EveryUpgradeHasItsOwnPictureAndTheGamesTableNamesAndDescribesIt)
{
    const std::string xml = ReadSourceAsset("strings.xml");
    TStringTable table;
    ASSERT_TRUE(table.LoadStringTableData(xml.data(), xml.size()));
    const auto text = [&](const std::string& label) {
        TString found;
        table.LookupString(found, label.c_str(), 0, nullptr);
        return std::string(found.c_str());
    };
    std::set<std::string> pictures;
    for (int upgrade = 0; upgrade < kUpgradeTableSize; ++upgrade) {
        const std::string picture = GetUpgradePicture(upgrade).c_str();
        // The insert reports false for a picture already seen, which catches two upgrades sharing
        // one.
        EXPECT_TRUE(pictures.insert(picture).second) << picture;
        // The number stands between prefix and ending: "shopping/up_15.png" has 18 characters, and
        // 18 - 12 - 4 leaves the two of "15".
        const std::size_t prefix = std::string("shopping/up_").size();
        const std::string number = picture.substr(prefix, picture.size() - prefix - std::string(".png").size());
        for (const std::string& label : {"upgrade_name_" + number, "upgrade_dec_" + number}) {
            const std::string found = text(label);
            EXPECT_FALSE(found.empty()) << label;
            // This text counts as missing, just as an empty one does.
            EXPECT_NE(found, "#####") << label;
        }
    }
    // These two must contain the marker [1], not just any text.
    for (const char* label : {"buy", "cash"}) {
        EXPECT_NE(text(label).find("[1]"), std::string::npos) << label;
    }
    for (const char* label : {"purchased", "not_available", "upgrades_title", "done"}) {
        EXPECT_FALSE(text(label).empty()) << label;
        EXPECT_NE(text(label), "#####") << label;
    }
}

} // namespace
