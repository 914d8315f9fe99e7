#pragma once

// What a person sees at a point of a running shop: whether a station, a groomer or a piece of
// bought furniture drawn after an actor is drawn at the point, hiding the actor there. Pets
// and speech bubbles are not counted. Main thread only.

#include "core/foundation/TPoint.h"
#include "core/foundation/TRect.h"
#include "core/foundation/TVec2.h"

#include <functional>
#include <memory>
#include <vector>

class Employee;
class GameMode1;
class GSActor;
class MouseObject;
class MouseObject3D;

namespace ShopTest {

bool DrawnOverAt(GameMode1& day, const std::shared_ptr<GSActor>& actor, const Velt::TPoint& point);

// Whether the object's picture, placed where the object stands, is drawn at the point: not
// wholly clear there, as the shop's pointer counts it.
bool PictureDrawnAt(MouseObject& object, const Velt::TPoint& point);

// Whether the shop gives a release at the point to a groomer drawn in front of the object,
// not to the object, as a person sees her on top there: with nothing in the hand (a plain
// click, or a send of the groomer selected) or with the coffee pot. A pet or groomer carried
// there is let go on the object.
bool GroomerTakesReleaseAt(GameMode1& day, MouseObject& object, const Velt::TPoint& point);

// Calls the action at each point within reach of the groomer's picture point, a step apart,
// where her figure shows on top as a person sees it in her pose at that moment (the action may
// move her): drawn there, nothing drawn after her there, no pet over her. Returns the count.
int ForEachPointWhereGroomerShows(GameMode1& day, const std::shared_ptr<Employee>& groomer, int reach, int step,
    const std::function<void(const Velt::TPoint&)>& action);

// The same for a pet drawn at the depth (a pet on the floor is drawn at its own y).
bool DrawnOverAt(GameMode1& day, float depth, const Velt::TPoint& point);

// Whether a station, groomer or piece of furniture drawn after a pet at the depth has its
// picture at the point, by the picture's own pixels (DrawnOverAt asks the hit tests, which
// may count more: the wrap station takes clicks on its whole rectangle).
bool PictureDrawnOver(GameMode1& day, float depth, const Velt::TPoint& point);

// How much of a pet standing on the floor a person sees: its figure is the walking models' box
// around the draw point (the pet's tile point), from a little above it down to the paws well
// below it. A point off the 800 x 600 screen counts as hidden.
struct FloorFigureInView {
    // The share of the figure's points on the screen under nothing drawn after the pet (a
    // piece at the pet's own depth is drawn after it when it stands lower on the screen, or
    // level and to its right, as the draw list orders them).
    float share = 0.0f;
    // Whether the middle of its paws shows.
    bool pawsShow = false;
    // Whether the middle of its paws stands on bare floor: on none of the floor furniture's
    // pictures, whether drawn before or after the pet (on one drawn before, it stands in the
    // air in front of it).
    bool pawsOnBareFloor = false;
};
FloorFigureInView FloorPetInView(GameMode1& day, float depth, const Velt::TVec2& drawPoint);

// A pet's body on the screen, from the models' size there: a box around its draw point.
Velt::TRect PetBodyOnScreen(const MouseObject3D& pet);

} // namespace ShopTest
