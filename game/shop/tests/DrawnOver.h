#pragma once

// What a person sees at a point of a running shop: whether a station, a groomer or a piece of
// bought furniture drawn after an actor is drawn at the point, hiding the actor there. Pets
// and speech bubbles are not counted. Main thread only.

#include "core/foundation/TPoint.h"

#include <memory>

class GameMode1;
class GSActor;

namespace ShopTest {

bool DrawnOverAt(GameMode1& day, const std::shared_ptr<GSActor>& actor, const Velt::TPoint& point);

// The same for a pet drawn at the depth (a pet on the floor is drawn at its own y).
bool DrawnOverAt(GameMode1& day, float depth, const Velt::TPoint& point);

} // namespace ShopTest
