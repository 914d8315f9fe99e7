/*
 * Converts the high-score data to XML text and back. The text has no single root element: the
 * user, score and medals elements stand side by side at the top level, which is why each is
 * printed alone and appended, and why reading walks the document's direct children by name.
 * Strings go through WellFormedText both when written and when read, so map keys made on loading
 * match what a later save writes. Attribute names appear in the element builders and again in the
 * readers, and a change to one side needs the other.
 */
#include "core/services/THiscoreXml.h"

#include "core/foundation/TXmlDocumentReader.h"
#include "core/foundation/Utf8.h"

#include <tinyxml.h>

namespace Velt {

namespace {

const char kDocumentName[] = "user:hiscore.dat";

const char kReplacementCharacter[] = "\xEF\xBF\xBD";

// Length of the well-formed UTF-8 sequence (shortest form, at most U+10FFFF) at bytes[0],
// of at most left bytes; 0 when none starts there.
int WellFormedSequenceLength(const unsigned char* bytes, int left)
{
    const unsigned char lead = bytes[0];
    int length = 0;
    unsigned int minimum = 0;
    // Leads 80 to BF are continuation bytes, and C0 and C1 could only begin an overlong form, so
    // neither starts a sequence.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        minimum = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes would be read.
    if (length > left)
        return 0;
    // Keeps the payload bits of the lead byte: the mask is 0x1F for two bytes, 0x0F for three and
    // 0x07 for four.
    unsigned int codePoint = lead & (0xFFu >> (length + 1));
    for (int i = 1; i < length; ++i) {
        if ((bytes[i] & 0xC0) != 0x80)
            return 0;
        codePoint = codePoint << 6 | (bytes[i] & 0x3Fu);
    }
    // The minimum refuses overlong forms: E0 80 80 has the right shape but decodes to 0, below
    // 0x800. The upper bound matters for lead F4, which can reach past U+10FFFF.
    return codePoint >= minimum && codePoint <= 0x10FFFF ? length : 0;
}

// The text with every NUL and every byte that starts no well-formed UTF-8 sequence replaced
// by U+FFFD: a NUL would end the file's text early, and TinyXML reads an attribute by the lengths that lead
// bytes announce, so a stray byte could swallow the closing quote and lose the records after it.
std::string WellFormedText(const TString& text)
{
    const char* bytes = text.c_str();
    const int size = text.ByteLength();
    int chars = 0;
    // Text that the classifier does not call irregular is copied whole, without the byte-by-byte
    // pass.
    if (Utf8Classify(bytes, size, chars) != Utf8Form::kIrregular)
        return std::string(bytes, std::size_t(size));
    std::string result;
    const auto* unsignedBytes = reinterpret_cast<const unsigned char*>(bytes);
    for (int i = 0; i < size;) {
        // A NUL is kept out of this ASCII branch on purpose: it then gets length 0 below and is
        // replaced.
        if (unsignedBytes[i] != 0 && unsignedBytes[i] < 0x80) {
            result += bytes[i++];
            continue;
        }
        const int length = WellFormedSequenceLength(unsignedBytes + i, size - i);
        if (length == 0) {
            result += kReplacementCharacter;
            // Skips one byte only, so that a good character after a broken lead survives: C3 41
            // becomes U+FFFD and "A". The bytes E2 82 41 give two replacements and then "A".
            ++i;
        } else {
            result.append(bytes + i, std::size_t(length));
            i += length;
        }
    }
    return result;
}

void SetText(TiXmlElement& element, const char* name, const TString& value)
{
    element.SetAttribute(name, WellFormedText(value));
}

// The printer visits a document, so the node is copied into a temporary one, which holds no
// declaration. The fresh printer starts with an empty buffer, so earlier records are not printed
// again.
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

// Leaving an empty attribute out loses nothing, because TextOf reads a missing attribute as empty
// text.
void SetIfNotEmpty(TiXmlElement& element, const char* name, const TString& value)
{
    if (!value.IsEmpty())
        SetText(element, name, value);
}

TiXmlElement UserElement(const UserRecord& user)
{
    TiXmlElement element("user");
    SetText(element, "player", user.player);
    SetText(element, "name", user.name);
    SetText(element, "pass", user.pass);
    return element;
}

TiXmlElement ScoreElement(const TScoreTable& table)
{
    TiXmlElement element("score");
    SetText(element, "name", table.GetGameMode());
    // Rows are written in the table's own order and appended in file order on loading, so that
    // order survives a save and a load.
    for (const ScoreRow& row : table.GetRows()) {
        TiXmlElement rowElement("row");
        rowElement.SetAttribute("rank", row.rank);
        rowElement.SetAttribute("score", row.score);
        rowElement.SetAttribute("submit", row.submitted ? 1 : 0);
        SetIfNotEmpty(rowElement, "guid", row.guid);
        SetIfNotEmpty(rowElement, "name", row.name);
        SetIfNotEmpty(rowElement, "gameData", row.gameData);
        SetIfNotEmpty(rowElement, "version", row.version);
        // TinyXML inserts a copy, so the row must be complete by now; attributes set on rowElement
        // later would not reach the file.
        element.InsertEndChild(rowElement);
    }
    return element;
}

TiXmlElement MedalsElement(const TString& player, const std::vector<MedalRecord>& medals)
{
    TiXmlElement element("medals");
    SetText(element, "user", player);
    for (const MedalRecord& medal : medals) {
        TiXmlElement medalElement("medal");
        SetText(medalElement, "medalname", medal.name);
        SetText(medalElement, "type", medal.type);
        SetText(medalElement, "mode", medal.mode);
        SetText(medalElement, "gameData", medal.gameData);
        medalElement.SetAttribute("submit", medal.submitted ? 1 : 0);
        element.InsertEndChild(medalElement);
    }
    return element;
}

// Texts are taken well-formed, as they will be written, so that two records never merge
// on a later save.
TString TextOf(const TiXmlElement& element, const char* name)
{
    // Attribute gives null when the name is absent, and a missing text is then taken as empty
    // rather than as an error.
    const char* value = element.Attribute(name);
    const std::string text = WellFormedText(TString(value != nullptr ? value : ""));
    return TString(text.data(), int(text.size()));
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
        // A second user element with the same player replaces the first.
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
    // Set by the loader itself, as the file has no attribute for it; it marks rows that came from
    // the file.
    row.stored = true;
    return row;
}

void ReadScores(const TiXmlDocument& document, HiscoreData& data)
{
    for (const TiXmlElement* element = document.FirstChildElement("score"); element != nullptr;
         element = element->NextSiblingElement("score")) {
        // A score element without rows makes no table, so a mode saved with an empty table is
        // absent after the next load.
        if (element->FirstChildElement("row") == nullptr)
            continue;
        TScoreTable table(TextOf(*element, "name"));
        for (const TiXmlElement* row = element->FirstChildElement("row"); row != nullptr;
             row = row->NextSiblingElement("row"))
            table.AppendLoadedRow(RowOf(*row));
        // Tables are keyed by mode name and not merged: of two score elements with one name, the
        // later counts.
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
        // Medals need an owner, so an element whose user is missing or empty is dropped with all
        // its medals.
        if (player.IsEmpty())
            continue;
        std::vector<MedalRecord> medals;
        for (const TiXmlElement* medal = element->FirstChildElement("medal"); medal != nullptr;
             medal = medal->NextSiblingElement("medal"))
            medals.push_back(MedalOf(*medal));
        // An element without medals still gives its player an entry, with an empty list; a
        // repeated player keeps the last list.
        data.medals[player] = medals;
    }
}

} // namespace

std::string THiscoreXml::Write(const HiscoreData& data)
{
    std::string text;
    // With encoding and standalone empty, TinyXML prints only the version: <?xml version="1.0" ?>.
    TiXmlDeclaration declaration("1.0", "", "");
    TiXmlPrinter printer;
    declaration.Accept(&printer);
    text += printer.Str();
    // The key is not written here, nor for the tables below: loading rebuilds it from the record's
    // own player and the table's game mode, so key and content must agree. For medals the key
    // itself is written as the user.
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
    // Cleared before parsing, and the readers run only after the whole text has parsed, so a
    // failure leaves data empty and never half filled.
    data = HiscoreData();
    TiXmlDocument document;
    TString reason;
    if (!TXmlDocumentReader::ParseXmlDocument(
            text, length, kMaxTextBytes, kDocumentName, document, &reason)) {
        // Set on failure only. The caller places the reason in the middle of a log sentence, after
        // "The score data".
        failure = reason.c_str();
        return false;
    }
    ReadUsers(document, data);
    ReadScores(document, data);
    ReadMedals(document, data);
    return true;
}

} // namespace Velt
