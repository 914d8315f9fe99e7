/*
 * Draws with a pair of GLSL programs that light a surface through a ramp texture: two clamped
 * light terms pick the ramp colour, which multiplies the base texture and two constant colours.
 * Build compiles and links once and keeps the uniform locations, Use makes the program current and
 * sends the constants for a draw, and Release deletes it so that Build can run again. Build must
 * succeed before Use, and all three need the OpenGL context current.
 */
#include "platform/gl/TGlToonProgram.h"

#include "core/foundation/Log.h"
#include "core/foundation/TString.h"

#include <epoxy/gl.h>

#include <string>

namespace Velt {

namespace {

// Texture coordinate sets 1 and 2 carry c7 and c8 unchanged; set 0 the normal in world
// space, normalised with a reciprocal square root as the device's program does.
const char* const kVertexSource = R"(#version 120
uniform vec4 vc[9];
uniform mat4 correction;
varying vec3 normalDirection;
varying vec4 lightTerm1;
varying vec4 lightTerm2;
varying vec2 baseCoordinates;
void main()
{
    vec4 position = vec4(gl_Vertex.xyz, 1.0);
    vec4 clip = vec4(dot(position, vc[0]), dot(position, vc[1]), dot(position, vc[2]), dot(position, vc[3]));
    gl_Position = correction * clip;
    vec3 n = vec3(dot(gl_Normal, vc[4].xyz), dot(gl_Normal, vc[5].xyz), dot(gl_Normal, vc[6].xyz));
    normalDirection = n * inversesqrt(dot(n, n));
    lightTerm1 = vc[7];
    lightTerm2 = vc[8];
    baseCoordinates = gl_MultiTexCoord0.xy;
}
)";

const char* const kPixelSource = R"(#version 120
uniform vec4 pc[4];
uniform samplerCube normalMap;
uniform sampler2D ramp;
uniform sampler2D base;
varying vec3 normalDirection;
varying vec4 lightTerm1;
varying vec4 lightTerm2;
varying vec2 baseCoordinates;
void main()
{
    vec3 n = 2.0 * textureCube(normalMap, normalDirection).rgb - 1.0;
    float a = clamp(dot(lightTerm1.xyz, n), 0.0, 1.0);
    float b = clamp(dot(lightTerm2.xyz, n), 0.0, 1.0);
    vec3 rampColor = texture2D(ramp, vec2(a, b)).rgb;
    vec3 baseColor = texture2D(base, baseCoordinates).rgb;
    gl_FragColor = vec4(pc[3].rgb * (pc[2].rgb * baseColor) * rampColor, 1.0);
}
)";

std::string ShaderLog(GLuint shader)
{
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the closing null, and a minimum of 1 keeps a valid buffer when
    // there is no log. Returning through c_str cuts the text at that null.
    std::string text(std::size_t(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, GLsizei(text.size()), nullptr, &text[0]);
    return text.c_str();
}

std::string ProgramLog(GLuint program)
{
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string text(std::size_t(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, GLsizei(text.size()), nullptr, &text[0]);
    return text.c_str();
}

// Answers 0 on failure, after logging the compiler's message and deleting the shader, so the
// caller has nothing to clean up for it.
GLuint Compile(GLenum kind, const char* source, const char* name)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        LogMessage(
            TString::Format("The toon %s program does not compile: %s", name, ShaderLog(shader).c_str()));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

HRESULT TGlToonProgram::Build()
{
    if (m_program != 0) {
        return D3D_OK;
    }
    const GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexSource, "vertex");
    // A failed vertex shader skips the second compile and leaves pixel at 0, so one test catches
    // both failures. glDeleteShader ignores a name of 0.
    const GLuint pixel = vertex != 0 ? Compile(GL_FRAGMENT_SHADER, kPixelSource, "pixel") : 0;
    if (pixel == 0) {
        glDeleteShader(vertex);
        return D3DERR_NOTAVAILABLE;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, pixel);
    glLinkProgram(program);
    // The program keeps what it needs of its shaders.
    glDeleteShader(vertex);
    glDeleteShader(pixel);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        LogMessage(TString::Format("The toon programs do not link: %s", ProgramLog(program).c_str()));
        glDeleteProgram(program);
        return D3DERR_NOTAVAILABLE;
    }
    // Set only after a successful link, so a nonzero m_program means a usable program and a failed
    // Build may be tried again.
    m_program = program;
    m_vertexConstants = glGetUniformLocation(program, "vc");
    m_pixelConstants = glGetUniformLocation(program, "pc");
    m_correction = glGetUniformLocation(program, "correction");
    // Sampler units are stored in the program and can be set only while it is in use, so once here
    // is enough. The caller has to bind its textures to these same units.
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "normalMap"), GLint(kCubeUnit));
    glUniform1i(glGetUniformLocation(program, "ramp"), GLint(kRampUnit));
    glUniform1i(glGetUniformLocation(program, "base"), GLint(kBaseUnit));
    glUseProgram(0);
    return D3D_OK;
}

void TGlToonProgram::Use(const float* vertexConstants, const float* pixelConstants, const TMat4& correction)
{
    glUseProgram(m_program);
    // The counts are in vectors of four: the caller must supply 36 floats for the vertex program
    // and 16 for the pixel program.
    glUniform4fv(m_vertexConstants, 9, vertexConstants);
    glUniform4fv(m_pixelConstants, 4, pixelConstants);
    // Row-vector matrices laid out row after row read as OpenGL's column-major ones, so
    // correction x clip in GLSL is the row vector clip times the correction.
    glUniformMatrix4fv(m_correction, 1, GL_FALSE, &correction.m[0].x);
}

void TGlToonProgram::Release()
{
    if (m_program != 0) {
        glDeleteProgram(m_program);
        // The uniform locations keep their old values, which the next successful Build replaces.
        m_program = 0;
    }
}

} // namespace Velt
