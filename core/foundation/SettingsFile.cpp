#include "core/foundation/SettingsFile.h"

#include "core/foundation/CheatMode.h"
#include "core/foundation/OsServices.h"
#include "core/foundation/StartUpProblems.h"
#include "core/foundation/StdStringConversion.h"
#include "core/foundation/TSettingKeys.h"
#include "core/foundation/TSettings.h"
#include "core/foundation/TThread.h"
#include "core/foundation/TXmlDocumentReader.h"
#include "core/foundation/files/FilePaths.h"

#include <tinyxml.h>

#include <string>

namespace Velt {

namespace {

// The direct text of an element: its text children joined (nested elements and comments
// are not part of it).
std::string ElementText(const TiXmlElement& element)
{
    std::string text;
    for (const TiXmlNode* child = element.FirstChild(); child != nullptr; child = child->NextSibling()) {
        if (child->ToText() != nullptr)
            text += child->ValueStr();
    }
    return text;
}

void SetPathSettings()
{
    const std::string exePath = Os::ExecutablePath();
    const std::size_t slash = exePath.rfind('/');
    SetSetting(TSettingKeys::kExePath, ToTString(exePath));
    SetSetting(TSettingKeys::kProgramDir,
        ToTString(slash == std::string::npos ? exePath : exePath.substr(0, slash + 1)));
    // There is no short form of a folder here; the current folder is used as it is.
    SetSetting(TSettingKeys::kStartupDir, CurrentFolder());
}

const char kSettingsFile[] = "::assets/settings.xml";
// The file as the user finds it, from the working folder.
const char kSettingsFileShownName[] = "assets/settings.xml";

bool ApplySettingsDocument(const TiXmlDocument& xml)
{
    const TiXmlElement* root = xml.RootElement();
    if (root == nullptr)
        return false;
    for (const TiXmlElement* element = root->FirstChildElement(); element != nullptr;
         element = element->NextSiblingElement())
        SetSetting(ToTString(element->ValueStr()), ToTString(ElementText(*element)));
    return true;
}

} // namespace

bool ApplySettingsXml(const char* text, std::size_t length)
{
    TiXmlDocument xml;
    return TXmlDocumentReader::ParseXmlDocument(text, length, kMaxSettingsFileBytes, "settings document", xml)
        && ApplySettingsDocument(xml);
}

void LoadSettingsXml()
{
    TThread::AssignThreadNumber();
    InstallCheatModeRule();
    SetPathSettings();
    TiXmlDocument xml;
    TString failure;
    if (TXmlDocumentReader::ParseXmlFile(kSettingsFile, kMaxSettingsFileBytes, xml, &failure))
        ApplySettingsDocument(xml);
    else if (!failure.IsEmpty())
        ReportStartUpProblem(TString::Format(
            "ERROR: settings file %s %s; no settings are read from it", kSettingsFileShownName, failure));
}

} // namespace Velt
