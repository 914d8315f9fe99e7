#include "core/foundation/files/TFileRegistry.h"

#include "core/foundation/files/PathText.h"

#include <cstring>

namespace Velt {

namespace {

bool NeedsSeparatorAfter(const TString& folder)
{
    int length = folder.ByteLength();
    if (length == 0)
        return false;
    char last = folder.c_str()[length - 1];
    return last != '/' && last != ':';
}

// Skips the separator (or first character) after the folder text. Works on the bytes so
// that keys shared with other threads are only ever read.
const char* AfterOneCharacter(const char* text)
{
    if (*text == '\0')
        return text;
    ++text;
    while ((static_cast<unsigned char>(*text) & 0xC0) == 0x80)
        ++text;
    return text;
}

} // namespace

void TFileRegistry::Set(const TString& key, const TFileTarget& target)
{
    m_entries[key] = target;
}

void TFileRegistry::Remove(const TString& key)
{
    m_entries.erase(key);
}

const TFileTarget* TFileRegistry::Find(const TString& key) const
{
    auto found = m_entries.find(key);
    return found != m_entries.end() ? &found->second : nullptr;
}

void TFileRegistry::Clear()
{
    m_entries.clear();
}

bool TFileRegistry::FindNext(const TString& folderText, TString& name, bool recursive) const
{
    TString folder = folderText;
    folder.MakeLower();
    auto it = m_entries.lower_bound(name.IsEmpty() ? folder : name);
    if (it != m_entries.end() && !name.IsEmpty() && it->first == name)
        ++it;

    bool needsSeparator = NeedsSeparatorAfter(folder);
    int folderBytes = folder.ByteLength();
    for (; it != m_entries.end(); ++it) {
        const TString& key = it->first;
        if (!StartsWith(key, folder))
            return false;
        // An empty key could never be passed back to continue the walk.
        if (key.IsEmpty())
            continue;
        if (needsSeparator && key.c_str()[folderBytes] != '/')
            continue;
        if (!recursive && std::strchr(AfterOneCharacter(key.c_str() + folderBytes), '/') != nullptr)
            continue;
        name = key;
        return true;
    }
    return false;
}

} // namespace Velt
