/*
 * Checks the XML report of device facts by parsing it back with TinyXML and comparing element
 * names and texts in document order. One test looks at the facts collected from the running
 * system, one prints a hand-made list, and one has the report produced by changing a setting while
 * a platform exists.
 */
#include "platform/DeviceReport.h"

#include "core/foundation/TPlatform.h"
#include "core/foundation/TSettings.h"
#include "platform/TEngineNeighbours.h"
#include "platform/TPlatformData.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>
#include <vector>

using namespace Velt;

namespace {

// Returns the names of the root's direct children; texts, if given, gets one entry per name, so
// the same index serves both lists. A report that does not parse to a root fails the test and
// yields an empty list.
std::vector<std::string> ElementNames(const TString& report, std::vector<std::string>* texts = nullptr)
{
    TiXmlDocument document;
    document.Parse(report.c_str());
    std::vector<std::string> names;
    const TiXmlElement* root = document.RootElement();
    EXPECT_NE(nullptr, root);
    if (root == nullptr) {
        return names;
    }
    EXPECT_STREQ("specs", root->Value());
    for (const TiXmlElement* element = root->FirstChildElement(); element != nullptr;
         element = element->NextSiblingElement()) {
        names.emplace_back(element->Value());
        if (texts != nullptr) {
            // GetText returns null for an element without text, and a std::string must not be
            // built from null.
            texts->emplace_back(element->GetText() != nullptr ? element->GetText() : "");
        }
    }
    return names;
}

TEST(DeviceReport, HasEveryFactInItsOrderWithTheSystemsFactsFilledIn)
{
    std::vector<std::string> texts;
    const std::vector<std::string> names = ElementNames(CollectDeviceSpecs(), &texts);
    ASSERT_EQ(41u, names.size());
    EXPECT_EQ("MaxTextureSize", names.front());
    EXPECT_EQ("PrimaryBuffers", names.back());
    auto textOf = [&](const std::string& name) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] == name) {
                return texts[i];
            }
        }
        return std::string("(missing)");
    };
    EXPECT_NE(std::string::npos, textOf("Memory").find("kB"));
    // Position 0 means the text starts with the system's name; the rest varies by machine.
    EXPECT_EQ(0u, textOf("OperatingSystem").find("Linux "));
    EXPECT_EQ("", textOf("CardName")) << "no OpenGL context here";
}

TEST(DeviceReport, TextsAreEscapedAndEmptyFactsStayEmptyElements)
{
    std::vector<std::string> texts;
    const TString report = PrintDeviceSpecs({{"CardName", "Pastel <GPU> & co"}, {"DACType", ""}});
    // The parser turns entities back into characters, so equal texts prove the escaping; a bare <
    // or & would have damaged the document. This call also fills texts for the next check.
    EXPECT_EQ((std::vector<std::string>{"CardName", "DACType"}), ElementNames(report, &texts));
    EXPECT_EQ((std::vector<std::string>{"Pastel <GPU> & co", ""}), texts);
}

TEST(DeviceReport, GetSpecsStoresTheReportAsTheSpecsSetting)
{
    TEngineNeighbours neighbours;
    {
        TPlatform platform(new TPlatformData("game", 0, true), &neighbours);
        // Changing this setting while the platform exists is what triggers the report. The inner
        // scope then ends the platform before the settings are cleared.
        SetSetting("getspecs", "/tmp");
        EXPECT_EQ(41u, ElementNames(GetSetting("specs", "")).size());
    }
    ClearSettings();
}

} // namespace
