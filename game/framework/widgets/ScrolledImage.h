#pragma once

#include "core/foundation/ClassIdentity.h"

// A class name that answers the identity questions and nothing more: a kind that objects
// can be asked about, of which the game makes no instance.
class ScrolledImage {
public:
    VG_DECLARE_ROOT_CLASS(ScrolledImage);

    virtual ~ScrolledImage();
};
