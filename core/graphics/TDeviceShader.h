#pragma once

namespace Velt {

// A vertex or pixel program of the device. The fixed-function draws set none (null).
class TDeviceShader {
public:
    virtual ~TDeviceShader() = default;
};

} // namespace Velt
