/*
 * Runs one SDL window with an OpenGL 2.1 context and draws into an off-screen target that plays
 * the back buffer. CreateWindow starts video if needed and makes a hidden window; CreateDevice
 * adds the context and target and shows it; each frame then goes through BeginFrame, drawing and
 * Present. ResetDevice applies new settings to the same context through ApplyMode, which
 * CreateDevice also uses. Teardown runs the other way: target, context, window, video. The back
 * buffer's size is independent of the window's, so pointer positions are converted between the
 * two.
 */
#include "platform/framework/TSdlGlBackend.h"

#include "core/foundation/Log.h"
#include "platform/framework/TXErrorReport.h"
#include "platform/gl/GlFormats.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

namespace Velt {

namespace {

constexpr int kShaderModel2 = 0x200;

// SDL_GetError returns the text of the latest failure, so call this before any other SDL call can
// replace it.
void LogSdlError(const char* what)
{
    LogMessage(TString::Printf("TSdlGlBackend: %s: %s", what, SDL_GetError()));
}

// GLSL 1.20 does what the engine's shaders need (the old shader model 2 level).
bool HasShadingLanguage120()
{
    // The string starts with "major.minor", and vendor text may follow. "1.20" parses as 1 and 20
    // and passes, "1.10" fails on the minor number, and "4.60" passes on the major number alone.
    // The query needs a current context; a null answer counts as unsupported.
    const char* version = reinterpret_cast<const char*>(glGetString(GL_SHADING_LANGUAGE_VERSION));
    if (version == nullptr) {
        return false;
    }
    char* end = nullptr;
    const long major = std::strtol(version, &end, 10);
    const long minor = (end != nullptr && *end == '.') ? std::strtol(end + 1, nullptr, 10) : 0;
    return major > 1 || (major == 1 && minor >= 20);
}

} // namespace

TSdlGlBackend::~TSdlGlBackend()
{
    // The window and context must go while the video subsystem is still running. The flags below
    // match those in InitVideo because SDL counts the users of each subsystem.
    DestroyWindow();
    if (m_videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
        // The last user of SDL also lets it release what it holds for the whole process
        // (its desktop-bus connection among others).
        if (SDL_WasInit(0) == 0) {
            SDL_Quit();
        }
    }
}

// Callers may repeat this freely: once started it returns true, and after a failure the next call
// tries again. The hints come before SDL_InitSubSystem because SDL reads the signal-handler hint
// while starting its events.
bool TSdlGlBackend::InitVideo()
{
    if (m_videoStarted) {
        return true;
    }
    // Closing the window is a request the game answers, not the end of the program.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // Ctrl+C in the terminal and SIGTERM become SDL's quit event, which the program takes as
    // the system's request to end.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "0");
    TXErrorReport::Install();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        LogSdlError("no video");
        return false;
    }
    m_videoStarted = true;
    return true;
}

bool TSdlGlBackend::GetDesktopResolution(int adapter, int& width, int& height)
{
    // On failure width and height keep the caller's values.
    SDL_DisplayMode mode;
    if (!InitVideo() || SDL_GetDesktopDisplayMode(adapter, &mode) != 0) {
        return false;
    }
    width = mode.w;
    height = mode.h;
    return true;
}

bool TSdlGlBackend::CreateWindow(const TString& title, int clientWidth, int clientHeight)
{
    // An existing window is kept as it is; the new title and size are not applied to it.
    if (m_window != nullptr) {
        return true;
    }
    if (!InitVideo()) {
        return false;
    }
    // SDL chooses the window's pixel format from these attributes, so they must be set before
    // SDL_CreateWindow. Depth and stencil are zero because the scene is drawn into m_target, not
    // into the window's own buffers.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, clientWidth,
        clientHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (m_window == nullptr) {
        LogSdlError("the window could not be created");
        return false;
    }
    return true;
}

bool TSdlGlBackend::HasWindow() const
{
    return m_window != nullptr;
}

void TSdlGlBackend::DestroyWindow()
{
    // The context goes first, since DestroyDevice still makes it current on this window.
    DestroyDevice();
    if (m_window != nullptr) {
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
    }
}

// Replaces any earlier device. Every failure after the context is made destroys it again, and caps
// and samplesGot are written only on success.
bool TSdlGlBackend::CreateDevice(const TDeviceSettings& settings, TDeviceFeatures& caps, int& samplesGot)
{
    DestroyDevice();
    if (m_window == nullptr) {
        return false;
    }
    m_context = SDL_GL_CreateContext(m_window);
    if (m_context == nullptr) {
        LogSdlError("no OpenGL context");
        return false;
    }
    SDL_GL_MakeCurrent(m_window, m_context);
    if (!TOffscreenTarget::IsSupported()) {
        LogMessage("TSdlGlBackend: the OpenGL driver has no framebuffer objects");
        DestroyDevice();
        return false;
    }
    if (!ApplyMode(settings)) {
        DestroyDevice();
        return false;
    }
    ReadCaps(caps);
    samplesGot = m_target.GetSamples();
    // Shown last, so a first start that fails leaves the window hidden.
    SDL_ShowWindow(m_window);
    return true;
}

void TSdlGlBackend::DestroyDevice()
{
    if (m_context == nullptr) {
        return;
    }
    // The target's OpenGL objects belong to this context, so it must be current while they are
    // freed. It is then released before being deleted.
    SDL_GL_MakeCurrent(m_window, m_context);
    m_target.Destroy();
    SDL_GL_MakeCurrent(m_window, nullptr);
    SDL_GL_DeleteContext(m_context);
    m_context = nullptr;
}

// The context survives, and with it the objects made in it. Unlike in CreateDevice, a failure here
// leaves the context in place, so the call can be repeated.
bool TSdlGlBackend::ResetDevice(const TDeviceSettings& settings)
{
    if (m_context == nullptr) {
        return false;
    }
    SDL_GL_MakeCurrent(m_window, m_context);
    return ApplyMode(settings);
}

bool TSdlGlBackend::ApplyMode(const TDeviceSettings& settings)
{
    if (settings.windowed) {
        // Full screen is left before the size is set, so that the size applies to the normal
        // window. The other branch keeps the desktop's video mode; a smaller back buffer is fitted
        // to the window in Present.
        SDL_SetWindowFullscreen(m_window, 0);
        SDL_SetWindowSize(m_window, settings.backBufferWidth, settings.backBufferHeight);
    } else {
        SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    // Any positive interval waits for one refresh, so 2 acts like 1.
    SDL_GL_SetSwapInterval(settings.presentInterval > 0 ? 1 : 0);
    // A target with the same size and sample count is reused, so going from a window to full
    // screen at 800x600 does not recreate it.
    const bool sameTarget = m_target.IsCreated() && m_target.GetWidth() == settings.backBufferWidth
        && m_target.GetHeight() == settings.backBufferHeight
        && m_target.GetSamples() == settings.multisampleSamples;
    if (!sameTarget
        && !m_target.Create(
            settings.backBufferWidth, settings.backBufferHeight, settings.multisampleSamples)) {
        LogMessage(TString::Printf("TSdlGlBackend: no back buffer of %dx%d with %d samples",
            settings.backBufferWidth, settings.backBufferHeight, settings.multisampleSamples));
        return false;
    }
    // Updated only once the target exists, because GetBackBuffer and the pointer conversions rely
    // on these sizes.
    m_width = settings.backBufferWidth;
    m_height = settings.backBufferHeight;
    m_target.Bind();
    return true;
}

void TSdlGlBackend::ReadCaps(TDeviceFeatures& caps) const
{
    // The fixed-function pipeline of OpenGL 2.1 has alpha test, blending, wrapping and
    // mipmaps, and every texture may be rewritten; render targets are framebuffer objects.
    caps.alphaTestGreaterEqual = true;
    caps.alphaBlending = true;
    caps.textureWrapAndMipmap = true;
    caps.dynamicTextures = true;
    caps.renderTargetTextures = TOffscreenTarget::IsSupported();
    // Both shader versions come from this one test, so they are either both present or both zero.
    // It needs the context to be current.
    const int shaderModel = HasShadingLanguage120() ? kShaderModel2 : 0;
    caps.pixelShaderVersion = shaderModel;
    caps.vertexShaderVersion = shaderModel;
    caps.backBufferX8R8G8B8 = true;
    // The device made over this context makes its textures in these formats, with any usage.
    const uint32_t usages
        = kUsageDynamic | kUsageAutoGenMipmap | (caps.renderTargetTextures ? kUsageRenderTarget : 0);
    caps.textureFormats.clear();
    for (TDeviceFormat format : kGlColorFormats) {
        caps.textureFormats.push_back({format, usages});
    }
}

TBackBufferDesc TSdlGlBackend::GetBackBuffer() const
{
    TBackBufferDesc desc;
    desc.width = m_width;
    desc.height = m_height;
    desc.multisampleSamples = m_target.GetSamples();
    return desc;
}

void TSdlGlBackend::BeginFrame()
{
    // Something may have left another framebuffer bound since the last frame.
    if (m_context != nullptr) {
        m_target.Bind();
    }
}

void TSdlGlBackend::ClearBackBuffer(float red, float green, float blue, float alpha)
{
    if (m_context == nullptr) {
        return;
    }
    GLfloat savedColor[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, savedColor);
    // The scissor rectangle would limit glClear, so the test is switched off to clear the whole
    // surface. Scissor state and clear colour are put back afterwards; the depth and stencil clear
    // values are not. The clear hits whichever framebuffer is bound.
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(red, green, blue, alpha);
    glClearDepth(1.0);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glClearColor(savedColor[0], savedColor[1], savedColor[2], savedColor[3]);
    if (scissor) {
        glEnable(GL_SCISSOR_TEST);
    }
}

void TSdlGlBackend::Present()
{
    if (m_context == nullptr) {
        return;
    }
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GL_GetDrawableSize(m_window, &windowWidth, &windowHeight);
    m_target.PresentTo(windowWidth, windowHeight);
    SDL_GL_SwapWindow(m_window);
    // Binding the target again sends any drawing done before the next BeginFrame to the back
    // buffer, not the window.
    m_target.Bind();
}

// Zero means the rate is unknown, which is also SDL's own value for an unspecified rate.
int TSdlGlBackend::GetRefreshRate() const
{
    if (m_window == nullptr) {
        return 0;
    }
    const int display = SDL_GetWindowDisplayIndex(m_window);
    SDL_DisplayMode mode;
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) {
        return 0;
    }
    return mode.refresh_rate;
}

bool TSdlGlBackend::IsMinimized() const
{
    return m_window != nullptr && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_MINIMIZED) != 0;
}

// True only when all four sizes are positive, which protects the divisions in both conversions;
// otherwise they return the point unchanged.
bool TSdlGlBackend::GetScalingWindowSize(int& width, int& height) const
{
    width = 0;
    height = 0;
    if (m_window != nullptr) {
        SDL_GetWindowSize(m_window, &width, &height);
    }
    return width > 0 && height > 0 && m_width > 0 && m_height > 0;
}

TPoint TSdlGlBackend::WindowToBackBuffer(TPoint point) const
{
    int windowWidth = 0;
    int windowHeight = 0;
    if (!GetScalingWindowSize(windowWidth, windowHeight)) {
        return point;
    }
    // The product is taken in 64 bits so that it cannot overflow before the division. With an
    // 800-wide back buffer in a 1600-wide window, x = 401 becomes 200.
    return TPoint(int(std::int64_t(point.x) * m_width / windowWidth),
        int(std::int64_t(point.y) * m_height / windowHeight));
}

TPoint TSdlGlBackend::BackBufferToWindow(TPoint point) const
{
    int windowWidth = 0;
    int windowHeight = 0;
    if (!GetScalingWindowSize(windowWidth, windowHeight)) {
        return point;
    }
    // Rounded up: WindowToBackBuffer rounds down.
    const auto scaleUp = [](int value, int to, int from) {
        const std::int64_t scaled = std::int64_t(value) * to;
        // Rounding up makes the round trip exact when the window is at least as large as the back
        // buffer. From 800 to 1000, 3 becomes 3799 / 800 = 4, and 4 maps back to 3; rounding down
        // would give 3, which maps back to 2. Negative values need no correction, as integer
        // division already truncates them upwards.
        return int(scaled >= 0 ? (scaled + from - 1) / from : scaled / from);
    };
    return TPoint(scaleUp(point.x, windowWidth, m_width), scaleUp(point.y, windowHeight, m_height));
}

void TSdlGlBackend::CapturePointer(bool capture)
{
    if (m_window != nullptr) {
        // While captured, SDL keeps reporting the mouse outside the window, so a drag that leaves
        // it still gets its button release.
        SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE);
    }
}

void TSdlGlBackend::FocusWindow()
{
    if (m_window != nullptr) {
        SDL_RaiseWindow(m_window);
    }
}

// The two grabs are independent: the first confines the pointer to the window, the second asks for
// system shortcuts such as Alt+Tab to reach it.
void TSdlGlBackend::SetGrabs(bool pointer, bool keyboard)
{
    if (m_window != nullptr) {
        SDL_SetWindowMouseGrab(m_window, pointer ? SDL_TRUE : SDL_FALSE);
        SDL_SetWindowKeyboardGrab(m_window, keyboard ? SDL_TRUE : SDL_FALSE);
    }
}

SDL_Window* TSdlGlBackend::GetWindow() const
{
    return m_window;
}

std::uint32_t TSdlGlBackend::GetBackBufferFramebuffer() const
{
    return m_target.GetFramebuffer();
}

} // namespace Velt
