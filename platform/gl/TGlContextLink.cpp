/*
 * Decides where and when OpenGL objects get deleted. Owners hand a name to DeleteTexture or its
 * siblings; on the context thread it is deleted at once, on other threads it waits in a queue
 * until DeleteQueued runs on the right one. Close ends both paths. One mutex guards the open flag,
 * the resource set and the queues, while the thread id is fixed at construction and read without
 * it.
 */
#include "platform/gl/TGlContextLink.h"

#include <epoxy/gl.h>

namespace Velt {

// The constructing thread is taken as the context's, so the link must be made where the context is
// current.
TGlContextLink::TGlContextLink() : m_contextThread(std::this_thread::get_id())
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
    // A copy, because dropping a resource's objects leads back into DeleteTexture, which locks the
    // same non-recursive mutex.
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
    // Name 0 stands for no object, as in a cube texture that was not yet bound.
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

} // namespace Velt
