#pragma once

namespace Velt {

// A resource of the OpenGL device that owns OpenGL objects. A device loss drops them
// (context thread); the resource makes them again when it is next used.
class TGlDeviceResource {
public:
    virtual ~TGlDeviceResource() = default;

    virtual void DropGlObjects() = 0;
};

} // namespace Velt
