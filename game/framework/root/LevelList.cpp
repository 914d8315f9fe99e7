/*
 * Turns the manifest's words into an ordered list of file names, and an index in that list into
 * the words of a level file. LoadLevel and ReadLevelWords share the check in ReadLevelFile, so
 * they refuse the same files. ReadLevelManifest has to run first: until then the list is empty and
 * no index is in range.
 */
#include "game/framework/root/LevelList.h"

#include "core/foundation/Log.h"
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
        LogMessage(TString::Format("Warning: level %d cannot start: the level list \"%s\" names %d levels",
            level + 1, kManifest, int(m_levelFiles.size())));
        return false;
    }
    // The range test above comes first because a negative index would turn into a huge subscript
    // in this conversion.
    const TString path = progress.MakeDifficultyPath(kFolder, m_levelFiles[std::size_t(level)]);
    WordList words;
    const char* problem = ReadLevelFile(path, words);
    if (problem != nullptr) {
        LogMessage(
            TString::Format("Warning: level %d cannot start: its file \"%s\" %s", level + 1, path, problem));
        return false;
    }
    // ReadLevelFile has found the keyword in front, so there is a word to drop. Nothing below can
    // refuse the level, which is why the record changes only from here on.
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

bool LevelList::ReadLevelWords(int level, const GameProgress& progress, WordList& words) const
{
    if (level < 0 || level >= int(m_levelFiles.size())
        || ReadLevelFile(progress.MakeDifficultyPath(kFolder, m_levelFiles[std::size_t(level)]), words) != nullptr) {
        return false;
    }
    words.pop_front();
    return true;
}

// The result completes LoadLevel's log line: index 4 with no file logs level 5, its path and "is
// missing".
const char* LevelList::ReadLevelFile(const TString& path, WordList& words)
{
    if (!FileExists(path)) {
        return "is missing";
    }
    ReadWordsFromFile(path, words);
    if (words.empty()) {
        return "is empty";
    }
    if (words.front() != kFileKeyword) {
        return "does not begin with \"Level_File\"";
    }
    return nullptr;
}
