#pragma once

#include <memory>

class PaperAnimation;

// One symbol of a slot-machine reel: the animation that shows it and its id, 0 to 5, which
// is also its place on the reel and the number of its picture less one
// ("minigames/cat_slots/item_<id + 1>.xml"). A plain value owned by its reel. Main thread.
struct SlotSymbol {
    std::shared_ptr<PaperAnimation> animation;
    int id = 0;
};
