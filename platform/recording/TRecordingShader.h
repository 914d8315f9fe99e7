#pragma once

#include "core/graphics/device/TDeviceShader.h"

namespace Velt {

// A program of the recording device: nothing but which program it is.
class TRecordingShader : public TDeviceShader {
public:
    explicit TRecordingShader(TShaderProgram program) : m_program(program) {}

    TShaderProgram GetProgram() const override { return m_program; }

private:
    TShaderProgram m_program;
};

} // namespace Velt
