#include "core/foundation/TSettings.h"

#include "core/foundation/StdStringConversion.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Velt {

namespace {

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
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_values.find(key);
        if (found == m_values.end())
            return false;
        value = found->second;
        return true;
    }

    // Stores the value and returns the reactions to run for the key.
    std::vector<TSettingReaction> Store(const std::string& key, const std::string& value)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_values[key] = value;
        std::vector<TSettingReaction> toRun;
        for (const auto& entry : m_reactions) {
            if (entry.first == key)
                toRun.push_back(entry.second);
        }
        return toRun;
    }

    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_values.clear();
    }

    void AddReaction(const std::string& key, TSettingReaction reaction)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto entry = std::make_pair(key, reaction);
        if (std::find(m_reactions.begin(), m_reactions.end(), entry) == m_reactions.end())
            m_reactions.push_back(entry);
    }

    void RemoveReaction(const std::string& key, TSettingReaction reaction)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto entry = std::make_pair(key, reaction);
        m_reactions.erase(std::remove(m_reactions.begin(), m_reactions.end(), entry), m_reactions.end());
    }

private:
    TSettingsStore() = default;

    std::mutex m_mutex;
    // std::string orders bytes as unsigned values: a case-sensitive, locale-free order.
    std::map<std::string, std::string> m_values;
    std::vector<std::pair<std::string, TSettingReaction>> m_reactions;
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
    const std::vector<TSettingReaction> reactions
        = TSettingsStore::Instance().Store(ToStdString(key), ToStdString(value));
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

} // namespace Velt
