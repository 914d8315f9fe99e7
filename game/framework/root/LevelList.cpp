#include "game/framework/root/LevelList.h"

#include "core/foundation/files/FileLayer.h"
#include "game/framework/app/WordList.h"
#include "game/framework/root/GameProgress.h"
#include "game/framework/root/ShopLevelLoader.h"

using namespace Velt;

VG_DEFINE_ROOT_CLASS(LevelList);

void LevelList::ReadLevelManifest()
{
    if (!FileExists(kManifest)) {
        return;
    }
    WordList words;
    ReadWordsFromFile(kManifest, words);
    m_levelFiles.assign(words.begin(), words.end());
}

bool LevelList::LoadLevel(int level, bool replay, GameProgress& progress, ShopLevelLoader* loader) const
{
    if (level < 0 || level >= int(m_levelFiles.size())) {
        return false;
    }
    const TString path = progress.MakeDifficultyPath(kFolder, m_levelFiles[std::size_t(level)]);
    if (!FileExists(path)) {
        return false;
    }
    WordList words;
    ReadWordsFromFile(path, words);
    if (words.empty() || words.front() != kFileKeyword) {
        return false;
    }
    words.pop_front();
    ProgressRecord& record = progress.GetRecord();
    record.LevelCash = 0;
    record.IsReplay = replay;
    record.PlayLevel = level;
    if (loader != nullptr) {
        loader->LoadLevel(words);
    }
    return true;
}
