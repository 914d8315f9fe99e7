#pragma once

#include "core/foundation/TVec2.h"

#include <memory>

class SpriteButton;

// A button in the minigames' style: the button's own pictures and click sound, the text of
// the string-table label in "fonts/advert.mvec", light (210, 231, 236) with a blue outline
// of width 1, its sprite at the position. Main thread.
std::shared_ptr<SpriteButton> MakeMinigameButton(const char* label, const Velt::TVec2& position);

// The same button on the small corner pictures (`SpriteButton::UseCornerImages`), for the
// pause, skip and menu buttons at the top right, so that they end inside the screen and what
// a game places in that corner of its field shows beside them. Main thread.
std::shared_ptr<SpriteButton> MakeMinigameCornerButton(const char* label, const Velt::TVec2& position);
