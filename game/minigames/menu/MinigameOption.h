#pragma once

#include "core/foundation/TString.h"

#include <array>
#include <memory>

class MouseObject;
class TextPackage;

// One entry of the minigame menu, held by value in the menu's list (entry i is menu index
// i). Every handle is empty and the command empty when made; a copy shares the entry's texts
// and pictures and copies its command. Main thread.
struct MinigameOption {
    // The title under the entry's picture.
    std::shared_ptr<TextPackage> mTitle;
    // The lower frame, the thumbnail and the upper frame, drawn in this order.
    std::array<std::shared_ptr<MouseObject>, 3> mSprites;
    // The large title and the description shown while the entry is selected.
    std::shared_ptr<TextPackage> mDetailTitle;
    std::shared_ptr<TextPackage> mDescription;
    // Kept empty.
    std::shared_ptr<MouseObject> mSpare;
    // The screenshot shown while the entry is selected.
    std::shared_ptr<MouseObject> mScreenshot;
    // The Lua line that opens the entry's minigame (GetMinigameLaunchCommand).
    Velt::TString mCommand;
};

// The string-table labels and picture names of a menu entry: the entry number n = index + 1
// in place of the first "[1]".
struct MinigameOptionNames {
    Velt::TString titleLabel;
    Velt::TString descriptionLabel;
    Velt::TString bottomFrame;
    Velt::TString thumbnail;
    Velt::TString topFrame;
    Velt::TString screenshot;
    Velt::TString command;
};

MinigameOptionNames GetMinigameOptionNames(int index);
