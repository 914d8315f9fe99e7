#include "core/foundation/SettingsFile.h"

#include "core/foundation/CheatMode.h"
#include "core/foundation/OsServices.h"
#include "core/foundation/TSettingKeys.h"
#include "core/foundation/TSettings.h"
#include "core/foundation/TThread.h"
#include "core/foundation/files/FileLayer.h"

#include <tinyxml.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace Velt {

namespace {

TString ToTString(const std::string& text)
{
    return TString(text.data(), int(text.size()));
}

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

std::string CurrentFolder()
{
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? std::string() : folder.string();
}

void SetPathSettings()
{
    const std::string exePath = Os::ExecutablePath();
    const std::size_t slash = exePath.rfind('/');
    SetSetting(TSettingKeys::kExePath, ToTString(exePath));
    SetSetting(TSettingKeys::kProgramDir,
        ToTString(slash == std::string::npos ? exePath : exePath.substr(0, slash + 1)));
    // There is no short form of a folder here; the current folder is used as it is.
    SetSetting(TSettingKeys::kStartupDir, ToTString(CurrentFolder()));
}

std::string ReadWholeFile(const char* path)
{
    TFile* file = OpenFile(path, kFileRead);
    if (file == nullptr)
        return std::string();
    const long size = file->GetSize();
    std::string contents(size > 0 ? std::size_t(size) : 0, '\0');
    const int read = contents.empty() ? 0 : file->Read(&contents[0], int(contents.size()));
    CloseFile(file);
    contents.resize(read > 0 ? std::size_t(read) : 0);
    return contents;
}

} // namespace

bool ApplySettingsXml(const char* text, std::size_t length)
{
    // The parser may step a few bytes past a cut-off multi-byte character before it sees
    // the end, so the copy it reads ends in several NULs.
    std::string document(text != nullptr ? text : "", text != nullptr ? length : 0);
    document.append(4, '\0');

    TiXmlDocument xml;
    xml.Parse(document.c_str(), nullptr, TIXML_ENCODING_UTF8);
    const TiXmlElement* root = xml.RootElement();
    if (xml.Error() || root == nullptr)
        return false;
    for (const TiXmlElement* element = root->FirstChildElement(); element != nullptr;
         element = element->NextSiblingElement())
        SetSetting(ToTString(element->ValueStr()), ToTString(ElementText(*element)));
    return true;
}

void LoadSettingsXml()
{
    TThread::AssignThreadNumber();
    InstallCheatModeRule();
    SetPathSettings();
    const std::string document = ReadWholeFile("::assets/settings.xml");
    if (!document.empty())
        ApplySettingsXml(document.data(), document.size());
}

} // namespace Velt
