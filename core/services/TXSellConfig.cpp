/*
 * Reads a cross-selling description from XML, given as a file or as text, into a list of games, a
 * site link and two centre texts. Both loaders clear the old content, parse within the same size
 * limit and hand the document to ReadDocument. DescribeGame then builds the display text for a
 * single game from its fields.
 */
#include "core/services/TXSellConfig.h"

#include "core/foundation/TXmlDocumentReader.h"

#include <tinyxml.h>

namespace Velt {

namespace {

TString Attribute(const TiXmlElement& element, const char* name)
{
    // A missing attribute and an empty one both give empty text.
    const char* value = element.Attribute(name);
    return TString(value != nullptr ? value : "");
}

} // namespace

VG_DEFINE_ROOT_CLASS(TXSellConfig);

void TXSellConfig::Clear()
{
    m_games.clear();
    m_hasSiteLink = false;
    m_siteLink = TString();
    m_hasCenterText = false;
    m_centerText1 = TString();
    m_centerText2 = TString();
}

bool TXSellConfig::LoadFile(const TString& path)
{
    // Cleared before parsing, so a failed load leaves an empty configuration and not the previous
    // one.
    Clear();
    TiXmlDocument document;
    TString failure;
    if (!TXmlDocumentReader::ParseXmlFile(path, kMaxFileBytes, document, &failure)) {
        return false;
    }
    return ReadDocument(document);
}

bool TXSellConfig::LoadText(const char* text, std::size_t length)
{
    Clear();
    TiXmlDocument document;
    TString failure;
    if (!TXmlDocumentReader::ParseXmlDocument(text, length, kMaxFileBytes, "xsell", document, &failure)) {
        return false;
    }
    return ReadDocument(document);
}

bool TXSellConfig::ReadDocument(const TiXmlDocument& document)
{
    const TiXmlElement* root = document.FirstChildElement("xsell");
    if (root == nullptr) {
        return false;
    }
    for (const TiXmlElement* info = root->FirstChildElement("gameinfo");
         info != nullptr && int(m_games.size()) < kMaxGames; info = info->NextSiblingElement("gameinfo")) {
        TGame game;
        game.description = Attribute(*info, "description");
        game.linkText = Attribute(*info, "linktext");
        game.color = Attribute(*info, "color");
        // Only the length is tested: a text of six characters is kept as it is, while a missing
        // colour or one with a leading "#" and six digits gets the default.
        if (game.color.Length() != 6) {
            game.color = kDefaultLinkColor;
        }
        game.link = Attribute(*info, "link");
        m_games.push_back(game);
    }
    if (const TiXmlElement* site = root->FirstChildElement("sitelink")) {
        // The flag records that the element exists, even when its link is empty.
        m_hasSiteLink = true;
        m_siteLink = Attribute(*site, "link");
    }
    if (const TiXmlElement* center = root->FirstChildElement("centertext")) {
        m_hasCenterText = true;
        m_centerText1 = Attribute(*center, "text1");
        m_centerText2 = Attribute(*center, "text2");
    }
    return true;
}

TString TXSellConfig::DescribeGame(const TGame& game, int number)
{
    // Without link text there is nothing to click, so the plain description is returned. Otherwise
    // the number goes into the anchor's id, 3 giving "xsellbutton3", so it should differ between
    // games shown together; the link address itself is not part of the text.
    if (game.linkText.IsEmpty()) {
        return game.description;
    }
    return TString::Printf("%s <u><font color=\"%s\"><a id='xsellbutton%d'>%s</a></font></u>",
        game.description.c_str(), game.color.c_str(), number, game.linkText.c_str());
}

} // namespace Velt
