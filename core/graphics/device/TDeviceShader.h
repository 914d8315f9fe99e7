#pragma once

#include "core/graphics/device/RenderDeviceTypes.h"

namespace Velt {

// A vertex or pixel program of the device. The fixed-function draws set none (null).
class TDeviceShader {
public:
    virtual ~TDeviceShader() = default;

    virtual TShaderProgram GetProgram() const = 0;
};

} // namespace Velt
