#pragma once

#include "core/graphics/device/TDeviceShader.h"

namespace Velt {

// A program handle of the OpenGL device. The device compiles each program once and keeps
// it; a handle only names which one is meant.
class TGlShader : public TDeviceShader {
public:
    explicit TGlShader(TShaderProgram program) : m_program(program) {}

    TShaderProgram GetProgram() const override { return m_program; }

private:
    TShaderProgram m_program;
};

} // namespace Velt
