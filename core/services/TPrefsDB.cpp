/*
 * Translates user arguments into store sections and encrypts or decrypts values between the
 * callers and TPrefsStore. Calls that take a user pass through SectionOf, then through ReadStored
 * or WriteStored, which handle encrypted bytes only. The cached current index and the map of
 * decrypted values belong together: a global write or a deletion marks the index stale, and the
 * next GetCurrentUserIndex reads it again and empties the map.
 */
#include "core/services/TPrefsDB.h"

#include "core/foundation/Log.h"
#include "core/foundation/TSettingKeys.h"
#include "core/foundation/TSettings.h"
#include "core/foundation/files/FileLayer.h"
#include "core/services/PrefsValues.h"
#include "core/services/TPrefsStore.h"

namespace Velt {

namespace {

const char kPrefsFile[] = "user:prefsdb.dat";
const char kCurrentUserKeyName[] = "curuser";
// A state of m_cachedCurrentUser, not a user argument, although its number equals kCurrentUser.
const int kNotReadYet = -2;
const int kNoProfile = -1;
// Below every user argument: the section of a user that has none.
const int kNoSection = -3;

TString KeyTextSetting()
{
    return GetSetting(TSettingKeys::kEncryptionKey, "");
}

} // namespace

bool TPrefsDB::KeyLess::operator()(const TString& a, const TString& b) const
{
    // The cache must fold case as the store does; otherwise "Volume" and "volume" would share one
    // stored value but hold two cached ones, and a write to one would leave the other outdated.
    return a.Compare(b, TStringSearchFlags::kNoCase) < 0;
}

TPrefsDB::TPrefsDB(bool writable)
    : m_cipher(KeyTextSetting()),
      m_keyText(KeyTextSetting()),
      m_writable(writable),
      m_currentUserKey(kCurrentUserKeyName),
      m_cachedCurrentUser(kNotReadYet)
{
    if (m_keyText.IsEmpty())
        LogMessage("ERROR: No encryption key set before TPrefsDB construction!");
    // An empty key is only logged, and the store is opened all the same. It uses m_cipher while it
    // is constructed, so the cipher has to be ready by now.
    m_store = std::make_unique<TPrefsStore>(ResolveFilePath(kPrefsFile, false), m_writable, m_cipher);
}

TPrefsDB::~TPrefsDB() = default;

bool TPrefsDB::IsCurrentUserKey(const TString& key) const
{
    return key.Compare(m_currentUserKey, TStringSearchFlags::kNoCase) == 0;
}

TString TPrefsDB::GetString(const TString& key, const TString& defaultValue, int user)
{
    const int section = SectionOf(user);
    if (section == kNoSection)
        return defaultValue;
    TString value;
    if (section == kGlobalPrefs || section != GetCurrentUserIndex() || IsCurrentUserKey(key))
        return ReadValue(section, key, value) ? value : defaultValue;

    const auto cached = m_currentUserCache.find(key);
    // A cached empty text counts as a miss and goes to the store again, which decides whether a
    // value exists.
    if (cached != m_currentUserCache.end() && !cached->second.IsEmpty())
        return cached->second;
    // Only a stored value is cached: a default belongs to its caller.
    if (!ReadValue(section, key, value))
        return defaultValue;
    m_currentUserCache[key] = value;
    return value;
}

int TPrefsDB::GetInt(const TString& key, int defaultValue, int user)
{
    // The default serves only when GetString finds no value: a stored text without leading digits
    // gives 0, not the default.
    return GetString(key, TString::Printf("%d", defaultValue), user).ToInt();
}

void TPrefsDB::SetString(const TString& key, const TString& value, int user, bool commit)
{
    const int section = SectionOf(user);
    if (section == kNoSection)
        return;
    WriteStored(section, key, EncryptPrefsValue(m_cipher, value));
    // This must follow WriteStored, which erases the key from the cache. The plain text is kept,
    // so the next read needs no decryption.
    if (section != kGlobalPrefs && section == GetCurrentUserIndex())
        m_currentUserCache[key] = value;
    if (commit)
        m_store->Commit();
}

void TPrefsDB::SetInt(const TString& key, int value, int user, bool commit)
{
    SetString(key, TString::Printf("%d", value), user, commit);
}

bool TPrefsDB::HasValue(const TString& key, int user)
{
    std::vector<std::uint8_t> bytes;
    return ReadStored(SectionOf(user), key, bytes);
}

bool TPrefsDB::CopyValue(const TString& fromKey, const TString& toKey, int user, bool commit)
{
    const int section = SectionOf(user);
    std::vector<std::uint8_t> bytes;
    if (!ReadStored(section, fromKey, bytes))
        return false;
    // WriteStored also drops a cached value of toKey, so the next GetString decrypts the copied
    // bytes.
    WriteStored(section, toKey, bytes);
    if (commit)
        m_store->Commit();
    return true;
}

int TPrefsDB::GetUserCount() const
{
    return m_store->GetProfileCount();
}

void TPrefsDB::DeleteUser(int index)
{
    // kCurrentUser and kGlobalPrefs are negative and so are refused here, not resolved: a deletion
    // needs a real index.
    if (index < 0 || index >= GetUserCount())
        return;
    // With three profiles and "curuser" 1, removing profile 0 puts the former profile 2 at index
    // 1.
    m_store->RemoveProfile(index);
    // The indexes behind the removed profile moved, so values cached for the current index
    // may belong to another profile now; "curuser" itself is left to the caller.
    InvalidateCurrentUser();
}

int TPrefsDB::GetCurrentUserIndex()
{
    if (m_cachedCurrentUser == kNotReadYet) {
        TString stored;
        int index = kNoProfile;
        if (ReadValue(kGlobalPrefs, m_currentUserKey, stored))
            index = stored.ToInt();
        // A stored -2 kept as it is would look like an index not read yet, and each call would
        // read the store and empty the cache again.
        m_cachedCurrentUser = index == kNotReadYet ? kNoProfile : index;
        m_currentUserCache.clear();
    }
    return m_cachedCurrentUser;
}

const TString& TPrefsDB::GetInstallKey() const
{
    return m_store->GetInstallKey();
}

const TString& TPrefsDB::GetSaveProblem() const
{
    return m_store->GetSaveProblem();
}

const TString& TPrefsDB::GetSetAsidePath() const
{
    return m_store->GetSetAsidePath();
}

TPrefsStore::TSessionLoss TPrefsDB::GetLastSessionLoss() const
{
    return m_store->GetLastSessionLoss();
}

void TPrefsDB::ForgetSetAside()
{
    m_store->ForgetSetAside();
}

void TPrefsDB::ForgetLastSessionLoss()
{
    m_store->ForgetLastSessionLoss();
}

void TPrefsDB::RetryRefusedSave(double nowSeconds)
{
    m_store->RetryRefusedSave(nowSeconds);
}

int TPrefsDB::SectionOf(int user)
{
    if (user < kCurrentUser)
        return kNoSection;
    if (user == kGlobalPrefs)
        return kGlobalPrefs;
    // The current index is brought up to date first, so a cached value never outlives a
    // change of the current profile.
    const int current = GetCurrentUserIndex();
    // With "curuser" 1, both kCurrentUser and 1 give section 1, while 0 gives 0. The global
    // argument has returned above, so an explicit index cannot match kNoProfile and end up in the
    // global section.
    if (user != kCurrentUser && user != current)
        return user;
    return current == kNoProfile ? kGlobalPrefs : current;
}

bool TPrefsDB::ReadStored(int section, const TString& key, std::vector<std::uint8_t>& bytes)
{
    if (section == kNoSection)
        return false;
    return section == kGlobalPrefs ? m_store->ReadGlobal(key, bytes)
                                   : m_store->ReadProfile(section, key, bytes);
}

// Unlike ReadStored this does not test for kNoSection; callers must have ruled it out, as
// SetString does directly and CopyValue by its failed read.
void TPrefsDB::WriteStored(int section, const TString& key, const std::vector<std::uint8_t>& bytes)
{
    if (section == kGlobalPrefs) {
        // Any global write may change "curuser".
        InvalidateCurrentUser();
        m_store->WriteGlobal(key, bytes);
        return;
    }
    m_store->WriteProfile(section, key, bytes);
    if (section == GetCurrentUserIndex())
        m_currentUserCache.erase(key);
}

bool TPrefsDB::ReadValue(int section, const TString& key, TString& value)
{
    std::vector<std::uint8_t> bytes;
    if (!ReadStored(section, key, bytes))
        return false;
    value = DecryptPrefsValue(m_cipher, bytes);
    return true;
}

void TPrefsDB::InvalidateCurrentUser()
{
    // Marking the index is enough: the map is used only after a call to GetCurrentUserIndex, which
    // empties it when the index is stale.
    m_cachedCurrentUser = kNotReadYet;
}

} // namespace Velt
