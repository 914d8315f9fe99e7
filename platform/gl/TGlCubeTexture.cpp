/*
 * Keeps a cube map twice: as pixels in memory that callers lock and write, and as an OpenGL
 * texture built from them on demand. A lock for writing marks its face level dirty when it ends,
 * and Bind later creates the texture or sends the dirty levels on the context thread.
 * ApplySampling works on the texture that Bind left bound, so it must follow it. Because memory
 * holds the full image, DropGlObjects can discard the OpenGL side and the next Bind rebuilds it.
 */
#include "platform/gl/TGlCubeTexture.h"

#include "platform/gl/GlConventions.h"
#include "platform/gl/TGlContextLink.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace Velt {

namespace {

// Halves the side down to 1, counting levels: 256 gives 9, and 100 gives 7 (100, 50, 25, 12, 6, 3,
// 1). A side of 0 or 1 gives 1.
uint32_t FullChainLength(uint32_t side)
{
    uint32_t levels = 1;
    for (; side > 1; side /= 2) {
        ++levels;
    }
    return levels;
}

GLenum FaceTarget(uint32_t face)
{
    // OpenGL numbers its faces in the device's order: +X, -X, +Y, -Y, +Z, -Z.
    return GL_TEXTURE_CUBE_MAP_POSITIVE_X + face;
}

} // namespace

TGlCubeTexture::TGlCubeTexture(std::shared_ptr<TGlContextLink> link, uint32_t edgeLength, uint32_t levels,
    TDeviceFormat format, TDevicePool pool)
    : m_link(std::move(link))
{
    m_desc.format = format;
    m_desc.pool = pool;
    m_desc.width = edgeLength;
    m_desc.height = edgeLength;
    const uint32_t fullChain = FullChainLength(edgeLength);
    // 0 asks for the full chain; a larger request is cut to it, since no level lies below side 1.
    m_levelCount = levels == 0 ? fullChain : std::min(levels, fullChain);
    m_faces.resize(std::size_t(kCubeMapFaceCount) * m_levelCount);
    for (uint32_t face = 0; face < kCubeMapFaceCount; ++face) {
        for (uint32_t level = 0; level < m_levelCount; ++level) {
            TFaceLevel& entry = m_faces[face * m_levelCount + level];
            entry.side = std::max(1u, edgeLength >> level);
            entry.pixels.assign(std::size_t(entry.side) * entry.side, 0);
        }
    }
    m_link->Register(this);
}

TGlCubeTexture::~TGlCubeTexture()
{
    m_link->Unregister(this);
    m_link->DeleteTexture(m_name);
}

bool TGlCubeTexture::CanBeBound() const
{
    return m_desc.pool != TDevicePool::kSystemMemory && m_desc.pool != TDevicePool::kScratch;
}

TGlCubeTexture::TFaceLevel* TGlCubeTexture::Find(TCubeMapFace face, uint32_t level)
{
    const uint32_t faceIndex = uint32_t(face);
    if (faceIndex >= kCubeMapFaceCount || level >= m_levelCount) {
        return nullptr;
    }
    return &m_faces[faceIndex * m_levelCount + level];
}

HRESULT TGlCubeTexture::GetLevelDesc(uint32_t level, TSurfaceDesc& desc) const
{
    if (level >= m_levelCount) {
        return D3DERR_INVALIDCALL;
    }
    desc = m_desc;
    // Sides depend on the level alone, so the first face, whose levels open the array, answers for
    // the others.
    desc.width = desc.height = m_faces[level].side;
    return D3D_OK;
}

HRESULT TGlCubeTexture::LockRect(
    TCubeMapFace face, uint32_t level, TLockedRect& locked, const TRect* rect, uint32_t flags)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    TFaceLevel* entry = Find(face, level);
    if (entry == nullptr || entry->locked) {
        return D3DERR_INVALIDCALL;
    }
    uint32_t left = 0;
    uint32_t top = 0;
    if (rect != nullptr) {
        const int32_t side = int32_t(entry->side);
        // The rectangle must lie inside the level; an empty one passes. The lock flags are set
        // after this check, so a refused lock leaves the level unlocked.
        if (rect->left < 0 || rect->top < 0 || rect->right > side || rect->bottom > side
            || rect->left > rect->right || rect->top > rect->bottom) {
            return D3DERR_INVALIDCALL;
        }
        left = uint32_t(rect->left);
        top = uint32_t(rect->top);
    }
    entry->locked = true;
    entry->readOnlyLock = (flags & kLockReadOnly) != 0;
    // The pitch is that of the whole level in bytes, whatever the rectangle. On a side of 64 it is
    // 256, and a rectangle at left 2, top 3 starts at pixel 3 * 64 + 2 = 194.
    locked.pitch = int32_t(entry->side * 4);
    locked.bits = entry->pixels.data() + std::size_t(top) * entry->side + left;
    return D3D_OK;
}

HRESULT TGlCubeTexture::UnlockRect(TCubeMapFace face, uint32_t level)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    TFaceLevel* entry = Find(face, level);
    if (entry == nullptr || !entry->locked) {
        return D3DERR_INVALIDCALL;
    }
    entry->locked = false;
    // A read-only lock leaves the dirty flag as it was, so an earlier write still waiting for
    // upload isn't lost.
    if (!entry->readOnlyLock) {
        entry->dirty = true;
    }
    return D3D_OK;
}

HRESULT TGlCubeTexture::Bind()
{
    if (!m_link->IsContextThread() || !CanBeBound()) {
        return D3DERR_INVALIDCALL;
    }
    if (m_name == 0) {
        return CreateGlTexture();
    }
    glBindTexture(GL_TEXTURE_CUBE_MAP, m_name);
    UploadDirtyFaces();
    return D3D_OK;
}

HRESULT TGlCubeTexture::CreateGlTexture()
{
    // Clears errors left by earlier calls, so that the check at the end sees those of this
    // creation; the limit of 16 keeps a context that goes on reporting errors from hanging the
    // loop.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {}
    glGenTextures(1, &m_name);
    glBindTexture(GL_TEXTURE_CUBE_MAP, m_name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // OpenGL expects a chain down to side 1 by default; naming the last level keeps a shorter
    // chain complete under a mipmap filter.
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAX_LEVEL, GLint(m_levelCount - 1));
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    const GLint internalFormat = m_desc.format == TDeviceFormat::kX8R8G8B8 ? GL_RGB8 : GL_RGBA8;
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        for (uint32_t face = 0; face < kCubeMapFaceCount; ++face) {
            for (uint32_t level = 0; level < m_levelCount; ++level) {
                TFaceLevel& entry = m_faces[face * m_levelCount + level];
                glTexImage2D(FaceTarget(face), GLint(level), internalFormat, GLsizei(entry.side),
                    GLsizei(entry.side), 0, kGlPixelFormat, kGlPixelType, entry.pixels.data());
                entry.dirty = entry.locked; // a locked face is still being written
            }
        }
    }
    // A new OpenGL texture has its own default filters; 0 is no filter value, so the next
    // ApplySampling sends both.
    std::fill(std::begin(m_sampling), std::end(m_sampling), 0u);
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR) {
        return D3D_OK;
    }
    m_link->DeleteTexture(m_name);
    m_name = 0;
    return error == GL_OUT_OF_MEMORY ? D3DERR_OUTOFVIDEOMEMORY : D3DERR_DRIVERINTERNALERROR;
}

void TGlCubeTexture::UploadDirtyFaces()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    for (uint32_t face = 0; face < kCubeMapFaceCount; ++face) {
        for (uint32_t level = 0; level < m_levelCount; ++level) {
            TFaceLevel& entry = m_faces[face * m_levelCount + level];
            // A locked level keeps its dirty flag and goes up at the first Bind after its unlock.
            // The mutex is held through the upload, so no new lock can begin on pixels being read.
            if (!entry.dirty || entry.locked) {
                continue;
            }
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            glTexSubImage2D(FaceTarget(face), GLint(level), 0, 0, GLsizei(entry.side), GLsizei(entry.side),
                kGlPixelFormat, kGlPixelType, entry.pixels.data());
            entry.dirty = false;
        }
    }
}

void TGlCubeTexture::ApplySampling(uint32_t minFilter, uint32_t magFilter)
{
    if (m_sampling[0] != minFilter) {
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GLint(minFilter));
        m_sampling[0] = minFilter;
    }
    if (m_sampling[1] != magFilter) {
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GLint(magFilter));
        m_sampling[1] = magFilter;
    }
}

void TGlCubeTexture::DropGlObjects()
{
    m_link->DeleteTexture(m_name);
    m_name = 0;
    std::lock_guard<std::mutex> guard(m_mutex);
    for (TFaceLevel& entry : m_faces) {
        entry.dirty = true;
    }
}

} // namespace Velt
