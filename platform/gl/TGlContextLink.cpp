#include "platform/gl/TGlContextLink.h"

#include <epoxy/gl.h>

namespace Velt {

namespace TGlContextLinkBudget {
// Room for about a dozen full-screen pictures: the pictures of one screen that make way for
// the next one's.
constexpr std::size_t kParkedBytes = 32u * 1024u * 1024u;
} // namespace TGlContextLinkBudget

TGlContextLink::TGlContextLink()
    : m_contextThread(std::this_thread::get_id()), m_parked(TGlContextLinkBudget::kParkedBytes)
{}

bool TGlContextLink::IsContextThread() const
{
    return std::this_thread::get_id() == m_contextThread;
}

bool TGlContextLink::IsOpen() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_open;
}

void TGlContextLink::Close()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_open = false;
    m_textureNames.clear();
    m_framebufferNames.clear();
    m_renderbufferNames.clear();
    m_parked.TakeAll();
}

void TGlContextLink::Register(TGlDeviceResource* resource)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_resources.insert(resource);
}

void TGlContextLink::Unregister(TGlDeviceResource* resource)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_resources.erase(resource);
}

std::vector<TGlDeviceResource*> TGlContextLink::GetResources() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::vector<TGlDeviceResource*>(m_resources.begin(), m_resources.end());
}

void TGlContextLink::DeleteTexture(uint32_t name)
{
    DeleteOrQueue(name, glDeleteTextures, m_textureNames);
}

void TGlContextLink::DeleteFramebuffer(uint32_t name)
{
    DeleteOrQueue(name, glDeleteFramebuffers, m_framebufferNames);
}

void TGlContextLink::DeleteRenderbuffer(uint32_t name)
{
    DeleteOrQueue(name, glDeleteRenderbuffers, m_renderbufferNames);
}

// GL objects may only be deleted on the thread that owns the context: other threads
// leave the name for DeleteQueued.
void TGlContextLink::DeleteOrQueue(uint32_t name, TDeleteObjects deleteNow, std::vector<uint32_t>& queue)
{
    if (name == 0) {
        return;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_open) {
        return;
    }
    if (IsContextThread()) {
        GLuint glName = name;
        deleteNow(1, &glName);
    } else {
        queue.push_back(name);
    }
}

void TGlContextLink::DeleteQueued()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_open || !IsContextThread()) {
        return;
    }
    if (!m_textureNames.empty()) {
        glDeleteTextures(GLsizei(m_textureNames.size()), m_textureNames.data());
        m_textureNames.clear();
    }
    if (!m_framebufferNames.empty()) {
        glDeleteFramebuffers(GLsizei(m_framebufferNames.size()), m_framebufferNames.data());
        m_framebufferNames.clear();
    }
    if (!m_renderbufferNames.empty()) {
        glDeleteRenderbuffers(GLsizei(m_renderbufferNames.size()), m_renderbufferNames.data());
        m_renderbufferNames.clear();
    }
}

void TGlContextLink::ParkTexture(uint32_t name, const TGlTextureShape& shape)
{
    if (name == 0) {
        return;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_open) {
        return;
    }
    if (!IsContextThread()) {
        m_textureNames.push_back(name);
        return;
    }
    const std::vector<uint32_t> dropped = m_parked.Park(name, shape);
    if (!dropped.empty()) {
        glDeleteTextures(GLsizei(dropped.size()), dropped.data());
    }
}

uint32_t TGlContextLink::TakeParkedTexture(const TGlTextureShape& shape)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_open || !IsContextThread()) {
        return 0;
    }
    return m_parked.Take(shape);
}

void TGlContextLink::DeleteParked()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_open || !IsContextThread()) {
        return;
    }
    const std::vector<uint32_t> names = m_parked.TakeAll();
    if (!names.empty()) {
        glDeleteTextures(GLsizei(names.size()), names.data());
    }
}

} // namespace Velt
