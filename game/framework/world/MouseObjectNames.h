#pragma once

#include "core/foundation/TString.h"

class MouseObject;
class MouseObject3D;

// The names under which clickable objects are registered, as an object asks for its own:
// the first name in name order that holds the object, "" when none. Implemented by the
// registry; objects are never deleted through it. Main thread only.
class MouseObjectNames {
public:
    virtual Velt::TString FindName(const MouseObject* object) const = 0;
    virtual Velt::TString FindName3D(const MouseObject3D* object) const = 0;

protected:
    ~MouseObjectNames() = default;
};
