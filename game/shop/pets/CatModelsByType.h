#pragma once

#include "core/foundation/TString.h"

class Cat;

// The kinds of pet by type number: 0 to 7 cats, 8 and 9 Dobermans, 10 and 11 German
// shepherds, 12 the pug, 13 to 15 rabbits, 16 the skunk and 17 a second shepherd whose
// animations are assigned differently. Each type wears the base model of its family and a
// skin of its own, and plays each of the ten animation names every pet answers to from a
// model file of its family. Models and animations come from the game's asset map.

constexpr int kSkunkType = 16;
constexpr int kSecondShepherdType = 17;
constexpr int kPetTypeCount = 18;
constexpr int kPetAnimationCount = 10;

// The ten names, in the order in which a pet is given them.
extern const char* const kPetAnimationNames[kPetAnimationCount];

// Stores the type in the pet and, for 0 to 17, dresses it: a fresh instance of the family's
// base model as its rest and current model (a base model that cannot be had keeps the
// pet's model), the family's file for each animation name (a
// name the pet already plays keeps its first files; a name whose model or animation cannot
// be had is left out), and the type's skin. Meeting a skunk or a type-17 dog counts in the
// player's metrics 34 and 35; the first meeting of each starts its tutorial in the running
// level, and outside a level counts without a tutorial. A number outside 0 to 17 changes the
// stored type only. Main thread only.
void CatModelsByType(Cat& pet, int type);

// The skin texture of the type; "cats/textures/catuvw.png" for a number without one.
const char* GetPetSkinName(int type);
// The family's base model file of the type ("cats/models/cat_base.dae"); empty outside 0 to
// 17.
Velt::TString GetPetBaseModelFile(int type);
// The model file that plays the animation name for the type ("cats/models/cat_walk.dae");
// empty for a type outside 0 to 17 or an unknown name.
Velt::TString GetPetAnimationFile(int type, const Velt::TString& animation);
