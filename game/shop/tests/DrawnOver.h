#pragma once

// What a person sees at a point of a running shop: whether a station, a groomer or a piece of
// bought furniture drawn after an actor is drawn at the point, hiding the actor there. Pets
// and speech bubbles are not counted. Main thread only.

#include "core/foundation/TPoint.h"

#include <memory>

class GameMode1;
class GSActor;
class MouseObject;

namespace ShopTest {

bool DrawnOverAt(GameMode1& day, const std::shared_ptr<GSActor>& actor, const Velt::TPoint& point);

// Whether a groomer's figure is drawn in front of the object at the point: the shop gives a
// click there to her, not to the object, as a person sees her on top.
bool GroomerDrawnOverAt(GameMode1& day, MouseObject& object, const Velt::TPoint& point);

// The same for a pet drawn at the depth (a pet on the floor is drawn at its own y).
bool DrawnOverAt(GameMode1& day, float depth, const Velt::TPoint& point);

} // namespace ShopTest
