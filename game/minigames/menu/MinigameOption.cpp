/*
 * Fills in the labels, picture names and launch command of one menu entry from fixed patterns; the
 * two frame pictures are the same for every entry.
 */
#include "game/minigames/menu/MinigameOption.h"

#include "game/framework/app/GameText.h"
#include "game/minigames/kit/MinigameLaunch.h"

using namespace Velt;

namespace {

TString WithEntryNumber(const char* pattern, int entryNumber)
{
    TString text(pattern);
    ReplaceFirst(text, "[1]", IntToString(entryNumber));
    return text;
}

} // namespace

MinigameOptionNames GetMinigameOptionNames(int index)
{
    // Labels and pictures are numbered from 1 while the menu counts from 0, so index 0 gives
    // "minigame_1_title". The launch command below takes the plain index.
    const int n = index + 1;
    MinigameOptionNames names;
    names.titleLabel = WithEntryNumber("minigame_[1]_title", n);
    names.descriptionLabel = WithEntryNumber("minigame_[1]_desc", n);
    names.bottomFrame = "minigames/minigame_option_bottom.png";
    names.thumbnail = WithEntryNumber("minigames/minigame_[1]_thumb.png", n);
    names.topFrame = "minigames/minigame_option_top.png";
    names.screenshot = WithEntryNumber("minigames/minigame_[1]_screenshot.png", n);
    names.command = GetMinigameLaunchCommand(index);
    return names;
}
