#include "core/foundation/TSettings.h"

#include "core/foundation/files/FileLayer.h"
#include "core/foundation/TDataCipher.h"
#include "core/foundation/files/TFile.h"
#include "core/foundation/TMutex.h"
#include "core/foundation/TMutexLock.h"
#include "core/foundation/TSettingKeys.h"
#include "core/foundation/TThread.h"

#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <limits.h>
#include <unistd.h>

namespace Velt {

namespace {

std::string ToStdString(const TString& text)
{
    return std::string(text.c_str(), std::size_t(text.ByteLength()));
}

TString ToTString(const std::string& text)
{
    return TString(text.data(), int(text.size()));
}

void ReactWithCheatMode(const TString&, const TString&)
{
    UpdateCheatMode();
}

// Values are kept as plain bytes and handed out as fresh strings, so that no string
// record is ever shared between the threads that read settings.
class TSettingsStore {
public:
    static TSettingsStore& Instance()
    {
        // Never destroyed: code running at process exit may still read settings.
        static TSettingsStore* store = new TSettingsStore;
        return *store;
    }

    bool Find(const std::string& key, std::string& value)
    {
        TMutexLock lock(&mutex, TMutex::kWaitForever);
        const auto found = values.find(key);
        if (found == values.end())
            return false;
        value = found->second;
        return true;
    }

    // Stores the value and returns the reactions to run for the key.
    std::vector<TSettingReaction> Store(const std::string& key, const std::string& value)
    {
        TMutexLock lock(&mutex, TMutex::kWaitForever);
        values[key] = value;
        std::vector<TSettingReaction> toRun;
        for (const auto& entry : reactions) {
            if (entry.first == key)
                toRun.push_back(entry.second);
        }
        return toRun;
    }

    void Clear()
    {
        TMutexLock lock(&mutex, TMutex::kWaitForever);
        values.clear();
    }

    void AddReaction(const std::string& key, TSettingReaction reaction)
    {
        TMutexLock lock(&mutex, TMutex::kWaitForever);
        const auto entry = std::make_pair(key, reaction);
        if (std::find(reactions.begin(), reactions.end(), entry) == reactions.end())
            reactions.push_back(entry);
    }

    void RemoveReaction(const std::string& key, TSettingReaction reaction)
    {
        TMutexLock lock(&mutex, TMutex::kWaitForever);
        const auto entry = std::make_pair(key, reaction);
        reactions.erase(std::remove(reactions.begin(), reactions.end(), entry),
                        reactions.end());
    }

private:
    TSettingsStore()
    {
        // The developer code is re-checked whenever one of its inputs changes.
        for (const char* key :
             {TSettingKeys::kEncryptionKey, TSettingKeys::kCheatCode, TSettingKeys::kComputerId})
            reactions.emplace_back(key, &ReactWithCheatMode);
    }

    TMutex mutex;
    // std::string orders bytes as unsigned values: a case-sensitive, locale-free order.
    std::map<std::string, std::string> values;
    std::vector<std::pair<std::string, TSettingReaction>> reactions;
};

// atoi's reading without its overflow: the value is non-zero exactly when a non-zero
// digit comes before the first character that is not a digit.
bool IsNonZeroInteger(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (text[i] != '0')
            return true;
    }
    return false;
}

// The direct text of an element: its text children joined (nested elements and comments
// are not part of it).
std::string ElementText(const TiXmlElement& element)
{
    std::string text;
    for (const TiXmlNode* child = element.FirstChild(); child != nullptr;
         child = child->NextSibling()) {
        if (child->ToText() != nullptr)
            text += child->ValueStr();
    }
    return text;
}

std::string ExecutablePath()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    return length > 0 ? std::string(path, std::size_t(length)) : std::string();
}

std::string CurrentFolder()
{
    char path[PATH_MAX];
    return getcwd(path, sizeof path) != nullptr ? std::string(path) : std::string();
}

void SetPathSettings()
{
    const std::string exePath = ExecutablePath();
    const std::size_t slash = exePath.rfind('/');
    SetSetting(TSettingKeys::kExePath, ToTString(exePath));
    SetSetting(TSettingKeys::kProgramDir,
               ToTString(slash == std::string::npos ? exePath : exePath.substr(0, slash + 1)));
    // There is no short form of a folder here; the current folder is used as it is.
    SetSetting(TSettingKeys::kStartupDir, ToTString(CurrentFolder()));
}

std::string ReadWholeFile(const char* path)
{
    TFile* file = OpenFile(path, 0);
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

TString GetSetting(const TString& key, const TString& defaultValue)
{
    std::string value;
    if (!TSettingsStore::Instance().Find(ToStdString(key), value))
        return defaultValue;
    return ToTString(value);
}

void SetSetting(const TString& key, const TString& value)
{
    const std::vector<TSettingReaction> reactions =
        TSettingsStore::Instance().Store(ToStdString(key), ToStdString(value));
    for (TSettingReaction reaction : reactions)
        reaction(key, value);
}

bool IsSettingEnabled(const TString& key)
{
    std::string value;
    return TSettingsStore::Instance().Find(ToStdString(key), value) && IsNonZeroInteger(value);
}

void ClearSettings()
{
    TSettingsStore::Instance().Clear();
}

void RegisterSettingReaction(const TString& key, TSettingReaction reaction)
{
    if (reaction != nullptr)
        TSettingsStore::Instance().AddReaction(ToStdString(key), reaction);
}

void UnregisterSettingReaction(const TString& key, TSettingReaction reaction)
{
    TSettingsStore::Instance().RemoveReaction(ToStdString(key), reaction);
}

void UpdateCheatMode()
{
    const TString computerId = GetSetting(TSettingKeys::kComputerId, "");
    const std::string code = ToStdString(GetSetting(TSettingKeys::kCheatCode, ""));
    bool enabled = false;
    if (!computerId.IsEmpty() && !code.empty()) {
        TDataCipher cipher(GetSetting(TSettingKeys::kEncryptionKey, ""));
        enabled = code == ToStdString(cipher.EncryptString(computerId)).substr(0, 8);
    }
    SetSetting(TSettingKeys::kCheatMode, enabled ? "1" : "0");
}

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
    SetPathSettings();
    const std::string document = ReadWholeFile("::assets/settings.xml");
    if (!document.empty())
        ApplySettingsXml(document.data(), document.size());
}

} // namespace Velt
