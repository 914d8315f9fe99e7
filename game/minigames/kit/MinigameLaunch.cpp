#include "game/minigames/kit/MinigameLaunch.h"

using namespace Velt;

namespace {

// The scripts of menu indices 0 to 7.
const char* const kMinigameScripts[] = {"scripts/cat_slots.lua", "scripts/hpc.lua", "scripts/linegame.lua",
    "scripts/cat_count.lua", "scripts/whack_a_mouse.lua", "scripts/cat_memory.lua", "scripts/cat_cat_rev.lua",
    "scripts/cat_n_sneak.lua"};
constexpr int kMinigameScriptCount = int(sizeof(kMinigameScripts) / sizeof(kMinigameScripts[0]));

// The menu index of the platform's choices 1 to 12: the eight in menu order, then the road
// game, the slot machine, the dance floor and the hidden cats once more.
const int kPlatformRotation[] = {0, 1, 2, 3, 4, 5, 6, 7, 2, 0, 6, 7};
constexpr int kPlatformChoices = int(sizeof(kPlatformRotation) / sizeof(kPlatformRotation[0]));

// From this level on the platform always opens its last choice.
constexpr int kLastChoiceLevel = 46;

TString DoModalOf(int index)
{
    return TString::Format("DoModal('%s')", kMinigameScripts[index]);
}

} // namespace

TString GetMinigameLaunchCommand(int index)
{
    return index >= 0 && index < kMinigameScriptCount ? DoModalOf(index) : TString("");
}

int ChoosePlatformMinigame(int playLevel)
{
    return playLevel >= kLastChoiceLevel ? kPlatformChoices : (playLevel + 1) / 4;
}

TString GetPlatformLaunchCommand(int choice)
{
    if (choice < 1 || choice > kPlatformChoices) {
        return TString("");
    }
    return DoModalOf(kPlatformRotation[choice - 1]) + TString(";");
}
