#pragma once

#include "core/foundation/TDataCipher.h"
#include "core/foundation/TString.h"
#include "core/services/TPrefsStore.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Velt {

// The per-user preferences of the game in "user:prefsdb.dat": one global section and one
// section per player profile, both inside the section of this installation (InstallKey.h),
// so that several installations share one file. Keys are plain text compared ignoring the
// case of ASCII letters; every value is stored encrypted with the data cipher keyed from
// the setting "encryptionkey" (a wrong key reads back garbage, not an error).
//
// User arguments: a profile index 0, 1, 2 ...; kGlobalPrefs for the global section;
// kCurrentUser for the current profile, which is the global value "curuser" (the global
// section while there is none). Values of the current profile are decrypted once and then
// served from a cache; every global write invalidates it.
//
// Changes reach the file at a commit: a write with the commit flag, a new installation,
// DeleteUser, or the destruction of a writable database. A database made non-writable never
// changes the file. Problems with the file are logged (TPrefsStore.h): a damaged file is set
// aside and a new one started; a file that cannot be used leaves the database working in
// memory; changes a full disk kept from the file are saved by the next commit that works.
// The game still starts. Main thread only.
class TPrefsDB {
public:
    static constexpr int kGlobalPrefs = -1;
    static constexpr int kCurrentUser = -2;

    explicit TPrefsDB(bool writable);
    ~TPrefsDB();
    TPrefsDB(const TPrefsDB&) = delete;
    TPrefsDB& operator=(const TPrefsDB&) = delete;

    // The value stored under key for user, else defaultValue (also for a profile that does
    // not exist or a user below kCurrentUser).
    TString GetString(const TString& key, const TString& defaultValue, int user);
    // GetString with the default as "%d", converted from its leading digits (0 for none).
    int GetInt(const TString& key, int defaultValue, int user);

    // Stores the value; writing to a profile at or past GetUserCount creates the profiles up
    // to it. With commit set (and a writable database) the file is written at once. A user
    // below kCurrentUser is ignored.
    void SetString(const TString& key, const TString& value, int user, bool commit);
    void SetInt(const TString& key, int value, int user, bool commit);

    // Whether a value is stored under key for user; an empty value counts as stored.
    bool HasValue(const TString& key, int user);
    // Stores the bytes stored under fromKey for user under toKey of the same section, as
    // they are, without decrypting them: a value that another key encrypted, or that was
    // damaged, keeps every byte. False, with nothing changed, when fromKey holds no value.
    bool CopyValue(const TString& fromKey, const TString& toKey, int user, bool commit);

    int GetUserCount() const;
    // Removes the profile (later ones move down) and commits; an index out of range changes
    // nothing. The stored "curuser" stays as it is: the caller chooses the new current one.
    void DeleteUser(int index);
    // The current profile's index, -1 when there is none (a stored -2 reads as -1).
    int GetCurrentUserIndex();

    // The key of this installation's section.
    const TString& GetInstallKey() const;
    // Why changes do not reach the file just now (logged when it changes); empty while they
    // do. A database that cannot write its file reads what the file holds and keeps every
    // change in memory for the run.
    const TString& GetSaveProblem() const;
    // The path the file was kept under when it was found damaged at the start (a new one was
    // started), empty when it was not (TPrefsStore.h).
    const TString& GetSetAsidePath() const;
    // Whether the last session ended with changes of the players that could not be saved,
    // and why (kNone when it did not).
    TPrefsStore::TSessionLoss GetLastSessionLoss() const;
    // The player was told of the set-aside file or of the last session's loss; until then
    // every start tells them again (TPrefsStore.h).
    void ForgetSetAside();
    void ForgetLastSessionLoss();
    // Tries a refused commit again, a quarter of a second of nowSeconds after the last try
    // (TPrefsStore::RetryRefusedSave): call it every frame with the caller's clock.
    void RetryRefusedSave(double nowSeconds);

private:
    // Orders keys as the store compares them: ASCII letters without case.
    struct KeyLess {
        bool operator()(const TString& a, const TString& b) const;
    };

    bool IsCurrentUserKey(const TString& key) const;
    // The section that user's values live in: kGlobalPrefs, a profile index, or
    // none (a value below every user) for a user below kCurrentUser.
    int SectionOf(int user);
    bool ReadStored(int section, const TString& key, std::vector<std::uint8_t>& bytes);
    void WriteStored(int section, const TString& key, const std::vector<std::uint8_t>& bytes);
    // The decrypted value stored under key in the section; false when none is.
    bool ReadValue(int section, const TString& key, TString& value);
    void InvalidateCurrentUser();

    TDataCipher m_cipher;
    TString m_keyText;
    bool m_writable;
    std::unique_ptr<TPrefsStore> m_store;
    TString m_currentUserKey;
    int m_cachedCurrentUser;
    std::map<TString, TString, KeyLess> m_currentUserCache;
};

} // namespace Velt
