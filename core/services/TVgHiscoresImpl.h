#pragma once

#include "core/foundation/TDataCipher.h"
#include "core/foundation/TString.h"
#include "core/services/HiscoreRecords.h"
#include "core/services/TScoreServerModule.h"
#include "core/services/TVgHiscores.h"

#include <vector>

namespace Velt {

// The state behind TVgHiscores: identity settings, the current context, the records, the
// cipher and the score-server module.
class TVgHiscores::Impl {
public:
    Impl(const TString& keyText, bool save);

    void Load();
    void StartServer(const TString& folder);
    void SetPlayer(const TString& name) { m_player = name; }
    void SetGameMode(const TString& mode) { m_gameMode = mode; }
    void AddScore(int score, bool replaceOwn, const TString& gameData);
    void AwardMedal(const TString& name, int type, const TString& gameData);
    // The current player's medals; null without a list.
    const std::vector<MedalRecord>* CurrentMedals() const;

private:
    static TString TypeText(int type);
    bool IsHeld(
        const std::vector<MedalRecord>& medals, const TString& name, const TString& typeText, int type) const;
    void Save();

    TString m_gameHandle;
    TString m_keyText;
    TString m_version;
    TString m_player;
    TString m_gameMode;
    HiscoreData m_data;
    TDataCipher m_cipher;
    bool m_save;
    TScoreServerModule m_server;
};

} // namespace Velt
