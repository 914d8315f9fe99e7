#pragma once

#include "core/foundation/ClassIdentity.h"

class Cat;
class LevelWordReader;

// Reads a pet record of a level file: key words with their values, in any order, up to and
// including the record's "end"; a later key overwrites an earlier one, a second "Wants" list
// adds to the first, and a word that is no key is skipped on its own. A list that runs out
// ends the record there (the reader notes that the file ended early). Keys: "Mouse_Object_3D" (the 3D object's own block), "Cat_Type",
// "Position", "BaseImageOffset", "Station_Reaction", "Employee_Reaction", "Durbility",
// "Health" (with 5 more for each of the shop upgrades 10 and 20 bought), "Wants" (numbers
// up to "end"), "Runner" (its icon follows the type read so far) and "Scale" (times 50).
// Stateless; main thread only.
class CatRecordReader final {
public:
    VG_DECLARE_ROOT_CLASS(CatRecordReader);

    static void Read(Cat& pet, LevelWordReader& words);

private:
    CatRecordReader() = default;
};
