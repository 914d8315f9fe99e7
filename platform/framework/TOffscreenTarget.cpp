/*
 * Keeps the frame in renderbuffers of its own and copies it to the window's framebuffer at
 * present. Create makes one framebuffer with colour and depth-stencil storage and, with
 * multisampling, a second single-sample set to resolve into. The frame is drawn after Bind and
 * shown by PresentTo, which leaves the window's framebuffer bound, so Bind is needed again before
 * the next frame. While buffers exist, the context must still be current when the object is
 * destroyed.
 */
#include "platform/framework/TOffscreenTarget.h"

#include <epoxy/gl.h>

namespace Velt {

TOffscreenTarget::~TOffscreenTarget()
{
    Destroy();
}

bool TOffscreenTarget::IsSupported()
{
    // Framebuffer objects belong to OpenGL from 3.0 on (30 here); an older context needs the
    // extension.
    return epoxy_gl_version() >= 30 || epoxy_has_gl_extension("GL_ARB_framebuffer_object");
}

int TOffscreenTarget::GetMaxSamples()
{
    GLint samples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &samples);
    return samples;
}

bool TOffscreenTarget::Create(int width, int height, int samples)
{
    Destroy();
    if (width <= 0 || height <= 0 || samples < 0 || !IsSupported()) {
        return false;
    }
    if (samples > 0 && samples > GetMaxSamples()) {
        return false;
    }
    // The sizes are set before the buffers are made because CreateBuffers reads them from the
    // members.
    m_width = width;
    m_height = height;
    m_samples = samples;
    const bool created = CreateBuffers(m_framebuffer, m_color, m_depth, samples)
        && (samples == 0 || CreateBuffers(m_resolveFramebuffer, m_resolveColor, m_resolveDepth, 0));
    // Either set may have failed half made; Destroy deletes whatever names exist in both and
    // clears the sizes.
    if (!created) {
        Destroy();
        return false;
    }
    Bind();
    return true;
}

bool TOffscreenTarget::CreateBuffers(
    std::uint32_t& framebuffer, std::uint32_t& color, std::uint32_t& depth, int samples)
{
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    // A count of 0 gives ordinary single-sample storage, so the same code makes both the drawing
    // set and the resolve set.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, m_width, m_height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, m_width, m_height);
    // One packed buffer serves as both depth and stencil, so it is attached twice and deleted
    // once.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Storage that could not be allocated is reported as an OpenGL error, so the error is asked
    // for besides completeness.
    return complete && glGetError() == GL_NO_ERROR;
}

void TOffscreenTarget::DeleteBuffers(std::uint32_t& framebuffer, std::uint32_t& color, std::uint32_t& depth)
{
    if (framebuffer != 0) {
        glDeleteFramebuffers(1, &framebuffer);
    }
    if (color != 0) {
        glDeleteRenderbuffers(1, &color);
    }
    if (depth != 0) {
        glDeleteRenderbuffers(1, &depth);
    }
    // Zero stands for no buffer, so a second call finds nothing to delete.
    framebuffer = color = depth = 0;
}

void TOffscreenTarget::Destroy()
{
    // With nothing made this returns before any OpenGL call, so an unused target can go without a
    // context.
    if (m_framebuffer == 0 && m_color == 0 && m_depth == 0 && m_resolveFramebuffer == 0) {
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    DeleteBuffers(m_framebuffer, m_color, m_depth);
    DeleteBuffers(m_resolveFramebuffer, m_resolveColor, m_resolveDepth);
    m_width = m_height = m_samples = 0;
}

bool TOffscreenTarget::IsCreated() const
{
    return m_framebuffer != 0;
}

int TOffscreenTarget::GetWidth() const
{
    return m_width;
}

int TOffscreenTarget::GetHeight() const
{
    return m_height;
}

int TOffscreenTarget::GetSamples() const
{
    return m_samples;
}

std::uint32_t TOffscreenTarget::GetFramebuffer() const
{
    return m_framebuffer;
}

void TOffscreenTarget::Bind() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
}

void TOffscreenTarget::PresentTo(int windowWidth, int windowHeight) const
{
    if (!IsCreated()) {
        return;
    }
    // Blits obey the scissor test; the picture must arrive whole.
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    GLuint source = m_framebuffer;
    // OpenGL does not scale while it resolves samples, so the frame is first resolved at its own
    // size and the single-sample copy is then stretched.
    if (m_samples > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_resolveFramebuffer);
        glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, m_width, m_height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = m_resolveFramebuffer;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The whole picture fills the whole window, whatever its shape. Equal sizes are copied pixel
    // for pixel; others are smoothed.
    const bool sameSize = windowWidth == m_width && windowHeight == m_height;
    glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
        sameSize ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (scissor) {
        glEnable(GL_SCISSOR_TEST);
    }
}

} // namespace Velt
