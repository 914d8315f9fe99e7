/*
 * Holds the records in memory and files each new score or medal under the player and game mode set
 * last, so the context must be set before adding. AddScore leaves ordering and ranks to the mode's
 * TScoreTable, while AwardMedal checks for duplicates itself. Changes reach the file through Save,
 * which does nothing without the save flag.
 */
#include "core/services/TVgHiscoresImpl.h"

#include "core/foundation/Guid.h"
#include "core/foundation/TSettingKeys.h"
#include "core/foundation/TSettings.h"
#include "core/services/THiscoreFile.h"

namespace Velt {

namespace {

const int kGameMedalType = 0;
const int kPerModeMedalType = 1;

TString GameHandleSetting()
{
    const TString handle = GetSetting(TSettingKeys::kGameHandle, "");
    // The game's name stands in when no handle is set.
    return handle.IsEmpty() ? GetSetting(TSettingKeys::kGameName, "") : handle;
}

} // namespace

TVgHiscores::Impl::Impl(const TString& keyText, bool save)
    : m_gameHandle(GameHandleSetting()),
      m_keyText(keyText),
      m_version(GetSetting(TSettingKeys::kVersion, "")),
      m_cipher(keyText),
      m_save(save)
{}

void TVgHiscores::Impl::Load()
{
    THiscoreFile::Load(m_cipher, m_data);
}

void TVgHiscores::Impl::StartServer(const TString& folder)
{
    m_server.Start(folder, m_gameHandle, m_keyText);
}

void TVgHiscores::Impl::Save()
{
    if (m_save)
        THiscoreFile::Save(m_cipher, m_data);
}

void TVgHiscores::Impl::AddScore(int score, bool replaceOwn, const TString& gameData)
{
    ScoreRow entry;
    // A provisional rank; the table recomputes it when the row goes in.
    entry.rank = 1;
    entry.score = score;
    entry.name = m_player;
    entry.gameData = gameData;
    entry.version = m_version;
    entry.guid = CreateGuidString();
    auto table = m_data.tables.find(m_gameMode);
    // The first score in a mode creates its table.
    if (table == m_data.tables.end())
        table = m_data.tables.emplace(m_gameMode, TScoreTable(m_gameMode)).first;
    table->second.Add(entry, replaceOwn);
    Save();
}

TString TVgHiscores::Impl::TypeText(int type)
{
    return type == kGameMedalType ? "game" : "type";
}

bool TVgHiscores::Impl::IsHeld(
    const std::vector<MedalRecord>& medals, const TString& name, const TString& typeText, int type) const
{
    for (const MedalRecord& medal : medals) {
        // The mode counts for type 1 alone: a medal won in mode "easy" can be won again in "hard"
        // with type 1, but not with type 0.
        if (medal.name == name && medal.type == typeText
            && (type != kPerModeMedalType || medal.mode == m_gameMode))
            return true;
    }
    return false;
}

void TVgHiscores::Impl::AwardMedal(const TString& name, int type, const TString& gameData)
{
    // Indexing creates an empty list for a new player; nothing can be held in it, so it receives
    // the medal below.
    std::vector<MedalRecord>& medals = m_data.medals[m_player];
    const TString typeText = TypeText(type);
    if (IsHeld(medals, name, typeText, type))
        return;
    medals.push_back(MedalRecord{name, typeText, m_gameMode, gameData, false});
    Save();
}

const std::vector<MedalRecord>* TVgHiscores::Impl::CurrentMedals() const
{
    // Searches instead of indexing, so that asking about a player without medals does not create a
    // list. The pointer leads into the live records and is meant for immediate use.
    const auto found = m_data.medals.find(m_player);
    return found != m_data.medals.end() ? &found->second : nullptr;
}

} // namespace Velt
