#pragma once

#include <cstdint>

namespace Velt {

// The back buffer of the OpenGL device: a framebuffer of the game's back-buffer size,
// multisampled when asked, that is resolved and scaled onto the window at present. It
// lets full screen show a back buffer of any size stretched over the desktop and gives
// multisampling without a special window pixel format. Needs a current context.
class TOffscreenTarget {
public:
    TOffscreenTarget() = default;
    ~TOffscreenTarget();
    TOffscreenTarget(const TOffscreenTarget&) = delete;
    TOffscreenTarget& operator=(const TOffscreenTarget&) = delete;

    // Framebuffer objects are there (needed for everything here).
    static bool IsSupported();
    static int GetMaxSamples();

    // (Re)makes the buffers; false (and nothing made) when the driver refuses them.
    bool Create(int width, int height, int samples);
    void Destroy();
    bool IsCreated() const;

    int GetWidth() const;
    int GetHeight() const;
    int GetSamples() const;
    // The framebuffer to draw the frame into.
    std::uint32_t GetFramebuffer() const;

    void Bind() const;
    // Resolves the samples and copies the picture onto the window's framebuffer, scaled to
    // its size.
    void PresentTo(int windowWidth, int windowHeight) const;

private:
    bool CreateBuffers(std::uint32_t& framebuffer, std::uint32_t& color, std::uint32_t& depth, int samples);
    static void DeleteBuffers(std::uint32_t& framebuffer, std::uint32_t& color, std::uint32_t& depth);

    int m_width = 0;
    int m_height = 0;
    int m_samples = 0;
    std::uint32_t m_framebuffer = 0;
    std::uint32_t m_color = 0;
    std::uint32_t m_depth = 0;
    // Single-sample copy that a multisampled frame is resolved into before scaling.
    std::uint32_t m_resolveFramebuffer = 0;
    std::uint32_t m_resolveColor = 0;
    std::uint32_t m_resolveDepth = 0;
};

} // namespace Velt
