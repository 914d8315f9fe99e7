#pragma once

#include <cstdint>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace Velt {

class TGlDeviceResource;

// What the device's resources share with the device about the OpenGL context: the one
// thread on which it is current, the resources alive (so that a device loss can drop their
// OpenGL objects), and the OpenGL objects whose owners died on another thread or after the
// device, which the context thread deletes at its next chance. Held by shared pointer by
// the device and by every resource, so it outlives whichever goes last.
class TGlContextLink {
public:
    TGlContextLink();
    TGlContextLink(const TGlContextLink&) = delete;
    TGlContextLink& operator=(const TGlContextLink&) = delete;

    // The context's thread, where OpenGL may be called.
    bool IsContextThread() const;
    // False once the device is gone: its objects went with the context.
    bool IsOpen() const;
    // The device goes: nothing is deleted any more, the context takes it all.
    void Close();

    void Register(TGlDeviceResource* resource);
    void Unregister(TGlDeviceResource* resource);
    // The resources alive, for a device loss (context thread).
    std::vector<TGlDeviceResource*> GetResources() const;

    // Deletes the objects now on the context thread, else queues them.
    void DeleteTexture(uint32_t name);
    void DeleteFramebuffer(uint32_t name);
    void DeleteRenderbuffer(uint32_t name);
    // Deletes the queued objects (context thread).
    void DeleteQueued();

private:
    using TDeleteObjects = void (*)(int count, const unsigned int* names);
    void DeleteOrQueue(uint32_t name, TDeleteObjects deleteNow, std::vector<uint32_t>& queue);

    mutable std::mutex m_mutex;
    std::thread::id m_contextThread;
    bool m_open = true;
    std::set<TGlDeviceResource*> m_resources;
    std::vector<uint32_t> m_textureNames;
    std::vector<uint32_t> m_framebufferNames;
    std::vector<uint32_t> m_renderbufferNames;
};

} // namespace Velt
