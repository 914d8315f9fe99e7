/*
 * Forms the public face of the score store and leaves the records, context and saving to Impl.
 * Construction reads the key setting, builds Impl with it, loads the records and then starts the
 * server module, so the settings must be in place beforehand. The medal getters work on the list
 * that Impl finds for the current player, so their results change with the player name set last.
 */
#include "core/services/TVgHiscores.h"

#include "core/foundation/Log.h"
#include "core/foundation/TSettingKeys.h"
#include "core/foundation/TSettings.h"
#include "core/foundation/files/FileLayer.h"
#include "core/services/TVgHiscoresImpl.h"

#include <algorithm>

namespace Velt {

TVgHiscores::TVgHiscores(bool save)
{
    const TString keyText = GetSetting(TSettingKeys::kEncryptionKey, "");
    // A missing key is reported but does not stop construction.
    if (keyText.IsEmpty())
        LogMessage("ERROR: No encryption key set before TVgHiscores construction!");
    m_impl = std::make_unique<Impl>(keyText, save);
    m_impl->Load();
    m_impl->StartServer(GetProgramFolder());
}

// Defined here because unique_ptr needs the complete Impl type to delete it, and the header only
// declares that class.
TVgHiscores::~TVgHiscores() = default;

void TVgHiscores::SetContextString(int kind, const TString& text)
{
    if (kind == kPlayerName)
        m_impl->SetPlayer(text);
    else if (kind == kGameMode)
        m_impl->SetGameMode(text);
}

void TVgHiscores::AddScore(int score, bool replaceOwn, const TString& gameData)
{
    m_impl->AddScore(score, replaceOwn, gameData);
}

void TVgHiscores::AwardMedal(const TString& name, int type, const TString& gameData)
{
    m_impl->AwardMedal(name, type, gameData);
}

int TVgHiscores::GetMedalCount() const
{
    const std::vector<MedalRecord>* medals = m_impl->CurrentMedals();
    return medals != nullptr ? int(medals->size()) : 0;
}

int TVgHiscores::GetUnsubmittedMedalCount() const
{
    const std::vector<MedalRecord>* medals = m_impl->CurrentMedals();
    if (medals == nullptr)
        return 0;
    return int(std::count_if(
        medals->begin(), medals->end(), [](const MedalRecord& medal) { return !medal.submitted; }));
}

bool TVgHiscores::GetMedal(int index, TString* name, int* type, TString* mode, TString* gameData) const
{
    const std::vector<MedalRecord>* medals = m_impl->CurrentMedals();
    if (medals == nullptr || index < 0 || index >= int(medals->size()))
        return false;
    const MedalRecord& medal = (*medals)[std::size_t(index)];
    if (name != nullptr)
        *name = medal.name;
    // Any text but "game" reads back as 1, so a medal awarded with type 5 is stored as "type" and
    // returned as type 1.
    if (type != nullptr)
        *type = medal.type == "game" ? 0 : 1;
    if (mode != nullptr)
        *mode = medal.mode;
    if (gameData != nullptr)
        *gameData = medal.gameData;
    return true;
}

} // namespace Velt
