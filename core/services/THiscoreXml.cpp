#include "core/services/THiscoreXml.h"

#include "core/foundation/TXmlDocumentReader.h"

#include <tinyxml.h>

namespace Velt {

namespace {

const char kDocumentName[] = "user:hiscore.dat";

void AppendPrinted(const TiXmlNode& node, std::string& text)
{
    TiXmlDocument document;
    document.InsertEndChild(node);
    TiXmlPrinter printer;
    printer.SetIndent("    ");
    printer.SetLineBreak("\n");
    document.Accept(&printer);
    text += printer.Str();
}

void SetIfNotEmpty(TiXmlElement& element, const char* name, const TString& value)
{
    if (!value.IsEmpty())
        element.SetAttribute(name, value.c_str());
}

TiXmlElement UserElement(const UserRecord& user)
{
    TiXmlElement element("user");
    element.SetAttribute("player", user.player.c_str());
    element.SetAttribute("name", user.name.c_str());
    element.SetAttribute("pass", user.pass.c_str());
    return element;
}

TiXmlElement ScoreElement(const TScoreTable& table)
{
    TiXmlElement element("score");
    element.SetAttribute("name", table.GetGameMode().c_str());
    for (const ScoreRow& row : table.GetRows()) {
        TiXmlElement rowElement("row");
        rowElement.SetAttribute("rank", row.rank);
        rowElement.SetAttribute("score", row.score);
        rowElement.SetAttribute("submit", row.submitted ? 1 : 0);
        SetIfNotEmpty(rowElement, "guid", row.guid);
        SetIfNotEmpty(rowElement, "name", row.name);
        SetIfNotEmpty(rowElement, "gameData", row.gameData);
        SetIfNotEmpty(rowElement, "version", row.version);
        element.InsertEndChild(rowElement);
    }
    return element;
}

TiXmlElement MedalsElement(const TString& player, const std::vector<MedalRecord>& medals)
{
    TiXmlElement element("medals");
    element.SetAttribute("user", player.c_str());
    for (const MedalRecord& medal : medals) {
        TiXmlElement medalElement("medal");
        medalElement.SetAttribute("medalname", medal.name.c_str());
        medalElement.SetAttribute("type", medal.type.c_str());
        medalElement.SetAttribute("mode", medal.mode.c_str());
        medalElement.SetAttribute("gameData", medal.gameData.c_str());
        medalElement.SetAttribute("submit", medal.submitted ? 1 : 0);
        element.InsertEndChild(medalElement);
    }
    return element;
}

TString TextOf(const TiXmlElement& element, const char* name)
{
    const char* value = element.Attribute(name);
    return TString(value != nullptr ? value : "");
}

int IntOf(const TiXmlElement& element, const char* name)
{
    return TextOf(element, name).ToInt();
}

void ReadUsers(const TiXmlDocument& document, HiscoreData& data)
{
    for (const TiXmlElement* element = document.FirstChildElement("user"); element != nullptr;
         element = element->NextSiblingElement("user")) {
        UserRecord user{TextOf(*element, "player"), TextOf(*element, "name"), TextOf(*element, "pass")};
        data.users[user.player] = user;
    }
}

ScoreRow RowOf(const TiXmlElement& element)
{
    ScoreRow row;
    row.rank = IntOf(element, "rank");
    row.score = IntOf(element, "score");
    row.submitted = IntOf(element, "submit") >= 1;
    row.guid = TextOf(element, "guid");
    row.name = TextOf(element, "name");
    row.gameData = TextOf(element, "gameData");
    row.version = TextOf(element, "version");
    row.stored = true;
    return row;
}

void ReadScores(const TiXmlDocument& document, HiscoreData& data)
{
    for (const TiXmlElement* element = document.FirstChildElement("score"); element != nullptr;
         element = element->NextSiblingElement("score")) {
        if (element->FirstChildElement("row") == nullptr)
            continue;
        TScoreTable table(TextOf(*element, "name"));
        for (const TiXmlElement* row = element->FirstChildElement("row"); row != nullptr;
             row = row->NextSiblingElement("row"))
            table.AppendLoadedRow(RowOf(*row));
        data.tables[table.GetGameMode()] = table;
    }
}

MedalRecord MedalOf(const TiXmlElement& element)
{
    MedalRecord medal;
    medal.name = TextOf(element, "medalname");
    medal.type = TextOf(element, "type");
    medal.mode = TextOf(element, "mode");
    medal.gameData = TextOf(element, "gameData");
    medal.submitted = IntOf(element, "submit") > 0;
    return medal;
}

void ReadMedals(const TiXmlDocument& document, HiscoreData& data)
{
    for (const TiXmlElement* element = document.FirstChildElement("medals"); element != nullptr;
         element = element->NextSiblingElement("medals")) {
        const TString player = TextOf(*element, "user");
        if (player.IsEmpty())
            continue;
        std::vector<MedalRecord> medals;
        for (const TiXmlElement* medal = element->FirstChildElement("medal"); medal != nullptr;
             medal = medal->NextSiblingElement("medal"))
            medals.push_back(MedalOf(*medal));
        data.medals[player] = medals;
    }
}

} // namespace

std::string THiscoreXml::Write(const HiscoreData& data)
{
    std::string text;
    TiXmlDeclaration declaration("1.0", "", "");
    TiXmlPrinter printer;
    declaration.Accept(&printer);
    text += printer.Str();
    for (const auto& [player, user] : data.users)
        AppendPrinted(UserElement(user), text);
    for (const auto& [mode, table] : data.tables)
        AppendPrinted(ScoreElement(table), text);
    for (const auto& [player, medals] : data.medals)
        AppendPrinted(MedalsElement(player, medals), text);
    return text;
}

bool THiscoreXml::Read(const char* text, std::size_t length, HiscoreData& data, std::string& failure)
{
    data = HiscoreData();
    TiXmlDocument document;
    TString reason;
    if (!TXmlDocumentReader::ParseXmlDocument(
            text, length, kMaxTextBytes, kDocumentName, document, &reason)) {
        failure = reason.c_str();
        return false;
    }
    ReadUsers(document, data);
    ReadScores(document, data);
    ReadMedals(document, data);
    return true;
}

} // namespace Velt
