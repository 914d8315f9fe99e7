/*
 * Holds texture levels in memory and carries their changes to OpenGL. Unlocking after a write
 * marks a level dirty under the mutex; Bind, PreLoad and PreLoadPart later create the OpenGL
 * texture or upload what is dirty, by whole levels or, for a single plain level, in bands counted
 * by m_uploadedRows. Render targets have no pixels in memory and are drawn into through
 * BindFramebuffer. An m_name of 0 means there is no OpenGL texture, the state that a failed
 * creation and DropGlObjects both return to, so that the next use starts afresh.
 */
#include "platform/gl/TGlTexture.h"

#include "platform/gl/GlConventions.h"
#include "platform/gl/TGlContextLink.h"
#include "platform/gl/TGlSurface.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace Velt {

namespace {

// Halves the longer side until it reaches 1, counting the full size as a level: 256 x 64 gives 9
// levels, 256 down to 1.
uint32_t FullChainLength(uint32_t width, uint32_t height)
{
    uint32_t levels = 1;
    for (uint32_t side = std::max(width, height); side > 1; side /= 2) {
        ++levels;
    }
    return levels;
}

// The shorter side reaches 1 first and stays there: level 8 of a 256 x 64 texture is 1 x 1, though
// 64 >> 8 is 0.
uint32_t LevelSide(uint32_t side, uint32_t level)
{
    return std::max(1u, side >> level);
}

GLint InternalFormatOf(TDeviceFormat format)
{
    // Opaque textures read alpha as 1 whatever the memory holds.
    return format == TDeviceFormat::kX8R8G8B8 ? GL_RGB8 : GL_RGBA8;
}

// Errors of earlier calls, so that the next glGetError tells of the calls after this.
void DrainGlErrors()
{
    // The count is bounded because glGetError may go on answering an error when no context is
    // current, and the loop would then not end.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {}
}

HRESULT ResultOfGlError(GLenum error)
{
    if (error == GL_NO_ERROR) {
        return D3D_OK;
    }
    return error == GL_OUT_OF_MEMORY ? D3DERR_OUTOFVIDEOMEMORY : D3DERR_DRIVERINTERNALERROR;
}

} // namespace

TGlTexture::TGlTexture(std::shared_ptr<TGlContextLink> link, uint32_t width, uint32_t height, uint32_t levels,
    uint32_t usage, TDeviceFormat format, TDevicePool pool)
    : m_link(std::move(link))
{
    m_desc.format = format;
    m_desc.usage = usage;
    m_desc.pool = pool;
    m_desc.width = width;
    m_desc.height = height;
    const uint32_t fullChain = FullChainLength(width, height);
    // A render target ignores the request for automatic mipmaps and keeps the level count it asked
    // for.
    m_autoGenMipmap = (usage & kUsageAutoGenMipmap) != 0 && !IsRenderTarget();
    // Zero asks for the full chain and larger counts are cut to it: for 256 x 64, both 0 and 20
    // give 9. With automatic mipmaps OpenGL then has 9 levels while memory has 1.
    const uint32_t requested = levels == 0 ? fullChain : std::min(levels, fullChain);
    // A texture that makes its own mipmaps shows only its first level.
    m_glLevels = m_autoGenMipmap ? fullChain : requested;
    const uint32_t memoryLevels = m_autoGenMipmap ? 1 : requested;
    m_levels.resize(memoryLevels);
    for (uint32_t i = 0; i < memoryLevels; ++i) {
        TLevel& level = m_levels[i];
        level.width = LevelSide(width, i);
        level.height = LevelSide(height, i);
        if (!IsRenderTarget()) {
            level.pixels = TZeroedPixels(std::size_t(level.width) * level.height);
        }
    }
    m_link->Register(this);
}

TGlTexture::~TGlTexture()
{
    // The constructor gave the link a bare pointer to this object, so it has to be withdrawn
    // before the object goes.
    m_link->Unregister(this);
    DeleteGlObjects();
}

void TGlTexture::DeleteGlObjects()
{
    m_link->DeleteFramebuffer(m_framebuffer);
    m_link->DeleteRenderbuffer(m_ownDepth);
    m_link->DeleteTexture(m_name);
    m_framebuffer = m_ownDepth = m_name = 0;
    // Wrapping and filtering belong to the OpenGL texture, so a new one starts from defaults. Zero
    // is none of the wrap or filter values, which makes ApplySampling send all four again.
    std::fill(std::begin(m_sampling), std::end(m_sampling), 0u);
}

bool TGlTexture::IsRenderTarget() const
{
    return (m_desc.usage & kUsageRenderTarget) != 0;
}

bool TGlTexture::CanBeBound() const
{
    return m_desc.pool != TDevicePool::kSystemMemory && m_desc.pool != TDevicePool::kScratch;
}

uint32_t TGlTexture::GetLevelCount() const
{
    return uint32_t(m_levels.size());
}

HRESULT TGlTexture::GetLevelDesc(uint32_t level, TSurfaceDesc& desc) const
{
    if (level >= m_levels.size()) {
        return D3DERR_INVALIDCALL;
    }
    desc = m_desc;
    desc.width = m_levels[level].width;
    desc.height = m_levels[level].height;
    return D3D_OK;
}

// The mutex covers only the flags; the caller writes the pixels after it is released. The locked
// flag keeps the dirty uploads off the level meanwhile, and the pointer stays good because the
// pixel blocks are allocated only in the constructor.
HRESULT TGlTexture::LockRect(uint32_t level, TLockedRect& locked, const TRect* rect, uint32_t flags)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    if (level >= m_levels.size() || IsRenderTarget()) {
        return D3DERR_INVALIDCALL;
    }
    TLevel& entry = m_levels[level];
    if (entry.locked) {
        return D3DERR_INVALIDCALL;
    }
    uint32_t left = 0;
    uint32_t top = 0;
    if (rect != nullptr) {
        if (rect->left < 0 || rect->top < 0 || rect->right > int32_t(entry.width)
            || rect->bottom > int32_t(entry.height) || rect->left > rect->right || rect->top > rect->bottom) {
            return D3DERR_INVALIDCALL;
        }
        left = uint32_t(rect->left);
        top = uint32_t(rect->top);
    }
    entry.locked = true;
    entry.readOnlyLock = (flags & kLockReadOnly) != 0;
    locked.pitch = int32_t(entry.width * 4);
    locked.bits = entry.pixels.data() + std::size_t(top) * entry.width + left;
    return D3D_OK;
}

HRESULT TGlTexture::UnlockRect(uint32_t level)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    if (level >= m_levels.size() || !m_levels[level].locked) {
        return D3DERR_INVALIDCALL;
    }
    TLevel& entry = m_levels[level];
    entry.locked = false;
    // A read-only lock leaves the flags alone. After a writing lock it is not known which rows
    // changed, so level 0 must move again from row 0, even if some bands had already gone.
    if (!entry.readOnlyLock) {
        entry.dirty = true;
        if (level == 0) {
            m_uploadedRows = 0;
        }
    }
    return D3D_OK;
}

HRESULT TGlTexture::GetSurfaceLevel(uint32_t level, std::shared_ptr<TDeviceSurface>& surface)
{
    if (level >= m_levels.size()) {
        return D3DERR_INVALIDCALL;
    }
    // shared_from_this needs the texture to be owned by a shared_ptr already.
    surface = TGlSurface::ForTextureLevel(shared_from_this(), level);
    return D3D_OK;
}

HRESULT TGlTexture::Bind()
{
    if (!m_link->IsContextThread() || !CanBeBound()) {
        return D3DERR_INVALIDCALL;
    }
    if (m_name == 0) {
        // Creation leaves the new texture bound and fills its levels from memory, so no separate
        // upload follows.
        return CreateGlTexture();
    }
    glBindTexture(GL_TEXTURE_2D, m_name);
    UploadDirtyLevels();
    return D3D_OK;
}

void TGlTexture::PreLoad()
{
    if (!m_link->IsContextThread() || !CanBeBound() || !NeedsUpload()) {
        return;
    }
    // The binding is saved because Bind replaces it, and a draw being set up may rely on the
    // texture already on this unit.
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    Bind();
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
}

// For example, a 256 x 256 texture has rows of 1024 bytes, 262144 in all. With 65536 bytes a call,
// the first call makes the empty texture and the next four upload 64 rows each, the last of them
// answering true.
bool TGlTexture::PreLoadPart(std::size_t bytes)
{
    if (!m_link->IsContextThread() || !CanBeBound() || !NeedsUpload()) {
        return true;
    }
    const std::size_t rowBytes = std::size_t(m_levels[0].width) * 4;
    const std::size_t wholeBytes = rowBytes * m_levels[0].height;
    // The size test applies only before the OpenGL texture exists; once it does, the rest goes on
    // in bands even if it would fit in one call.
    if (!CanMoveInBands() || (m_name == 0 && wholeBytes <= bytes)) {
        PreLoad();
        return true;
    }
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    bool whole = false;
    if (m_name == 0) {
        // A texture OpenGL cannot make is left to its first draw, which reports it.
        whole = !Succeeded(CreateEmptyGlTexture());
    } else {
        glBindTexture(GL_TEXTURE_2D, m_name);
        std::lock_guard<std::mutex> guard(m_mutex);
        whole = UploadBandLocked(uint32_t(std::max<std::size_t>(1, bytes / rowBytes)));
    }
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
    return whole;
}

bool TGlTexture::CanMoveInBands() const
{
    // The check for pixels excludes render targets, which have nothing in memory to move.
    return m_levels.size() == 1 && m_glLevels == 1 && !m_levels[0].pixels.empty();
}

HRESULT TGlTexture::CreateEmptyGlTexture()
{
    DrainGlErrors();
    glGenTextures(1, &m_name);
    glBindTexture(GL_TEXTURE_2D, m_name);
    // Without this limit OpenGL expects a full chain of mipmaps under its default minifying filter
    // and treats the texture as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, InternalFormatOf(m_desc.format), GLsizei(m_desc.width),
        GLsizei(m_desc.height), 0, kGlPixelFormat, kGlPixelType, nullptr);
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        // The storage has undefined contents so far. Marking the level dirty from row 0 makes a
        // Bind that comes before the last band upload what remains.
        m_levels[0].dirty = true;
        m_uploadedRows = 0;
    }
    const HRESULT result = ResultOfGlError(glGetError());
    if (!Succeeded(result)) {
        DeleteGlObjects();
    }
    return result;
}

bool TGlTexture::UploadBandLocked(uint32_t rows)
{
    TLevel& level = m_levels[0];
    if (!level.dirty) {
        return true;
    }
    // The level stays dirty while it is being written, and false tells the caller that work is
    // left.
    if (level.locked) {
        return false;
    }
    // Clamping the start keeps the unsigned subtraction below from wrapping. With 256 rows and 100
    // a call, the bands are 100, 100 and 56.
    const uint32_t first = std::min(m_uploadedRows, level.height);
    const uint32_t count = std::min(rows, level.height - first);
    // Unpack settings belong to the context, not the texture, so they are set before uploading;
    // these values describe rows packed without gaps.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, GLint(first), GLsizei(level.width), GLsizei(count), kGlPixelFormat,
        kGlPixelType, level.pixels.data() + std::size_t(first) * level.width);
    m_uploadedRows = first + count;
    level.dirty = m_uploadedRows < level.height;
    return !level.dirty;
}

HRESULT TGlTexture::CreateGlTexture()
{
    DrainGlErrors();
    glGenTextures(1, &m_name);
    glBindTexture(GL_TEXTURE_2D, m_name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // Only m_glLevels levels are specified below, and sampling beyond them would make the texture
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, GLint(m_glLevels - 1));
    const GLint internalFormat = InternalFormatOf(m_desc.format);
    TZeroedPixels blank;
    for (uint32_t i = 0; i < m_glLevels; ++i) {
        const uint32_t width = LevelSide(m_desc.width, i);
        const uint32_t height = LevelSide(m_desc.height, i);
        // With automatic mipmaps only level 0 comes from memory; glGenerateMipmap overwrites the
        // blank levels afterwards.
        const bool fromMemory = i < m_levels.size() && !m_levels[i].pixels.empty();
        if (!fromMemory) {
            // Render targets and generated levels start transparent black.
            if (blank.size() < std::size_t(width) * height) {
                // Levels never grow along the chain, so the first block allocated is large enough
                // for the later ones.
                blank = TZeroedPixels(std::size_t(width) * height);
            }
        }
        glTexImage2D(GL_TEXTURE_2D, GLint(i), internalFormat, GLsizei(width), GLsizei(height), 0,
            kGlPixelFormat, kGlPixelType, fromMemory ? m_levels[i].pixels.data() : blank.data());
    }
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        for (TLevel& level : m_levels) {
            level.dirty = level.locked; // a locked level is still being written
        }
        m_uploadedRows = 0;
    }
    if (m_autoGenMipmap && m_glLevels > 1) {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    // The errors were drained at the start, so this one check covers every call since. On failure
    // the name returns to 0, which makes NeedsUpload answer true although the levels are no longer
    // dirty.
    const HRESULT result = ResultOfGlError(glGetError());
    if (!Succeeded(result)) {
        DeleteGlObjects();
    }
    return result;
}

void TGlTexture::UploadDirtyLevels()
{
    bool uploadedFirst = false;
    std::lock_guard<std::mutex> guard(m_mutex);
    if (CanMoveInBands()) {
        // The rows a band moved already stay as they are.
        UploadBandLocked(m_levels[0].height);
        return;
    }
    for (uint32_t i = 0; i < m_levels.size(); ++i) {
        TLevel& level = m_levels[i];
        if (!level.dirty || level.locked || level.pixels.empty()) {
            continue;
        }
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glTexSubImage2D(GL_TEXTURE_2D, GLint(i), 0, 0, GLsizei(level.width), GLsizei(level.height),
            kGlPixelFormat, kGlPixelType, level.pixels.data());
        level.dirty = false;
        uploadedFirst = uploadedFirst || i == 0;
    }
    // Generated levels derive from level 0, so they are made again only when it was uploaded.
    if (uploadedFirst && m_autoGenMipmap && m_glLevels > 1) {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
}

bool TGlTexture::NeedsUpload() const
{
    if (m_name == 0) {
        return true;
    }
    std::lock_guard<std::mutex> guard(m_mutex);
    for (const TLevel& level : m_levels) {
        // A dirty level that is locked does not count, since an upload would skip it; its unlock
        // makes it count again.
        if (level.dirty && !level.locked && !level.pixels.empty()) {
            return true;
        }
    }
    return false;
}

void TGlTexture::ApplySampling(uint32_t wrapS, uint32_t wrapT, uint32_t minFilter, uint32_t magFilter)
{
    const uint32_t wanted[4] = {wrapS, wrapT, minFilter, magFilter};
    const GLenum names[4]
        = {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER};
    for (int i = 0; i < 4; ++i) {
        // Sends only the values that differ from the last ones sent. The parameters go to
        // whichever texture is bound, so this one must be bound or the record in m_sampling
        // becomes false.
        if (m_sampling[i] != wanted[i]) {
            glTexParameteri(GL_TEXTURE_2D, names[i], GLint(wanted[i]));
            m_sampling[i] = wanted[i];
        }
    }
}

HRESULT TGlTexture::BindFramebuffer(uint32_t depthRenderbuffer)
{
    if (!m_link->IsContextThread() || !IsRenderTarget()) {
        return D3DERR_INVALIDCALL;
    }
    if (m_name == 0) {
        const HRESULT created = CreateGlTexture();
        if (!Succeeded(created)) {
            return created;
        }
    }
    if (m_framebuffer == 0) {
        glGenFramebuffers(1, &m_framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        // The attachment is kept in the framebuffer object, so it is made once for the life of the
        // texture name.
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_name, 0);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    }
    if (depthRenderbuffer == 0) {
        // The texture's own depth buffer is made only when a caller first passes 0, and has the
        // size of level 0.
        if (m_ownDepth == 0) {
            glGenRenderbuffers(1, &m_ownDepth);
            glBindRenderbuffer(GL_RENDERBUFFER, m_ownDepth);
            glRenderbufferStorage(
                GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, GLsizei(m_desc.width), GLsizei(m_desc.height));
            glBindRenderbuffer(GL_RENDERBUFFER, 0);
        }
        depthRenderbuffer = m_ownDepth;
    }
    // Attached every time: a depth buffer given earlier may have died and its name been
    // given to another.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRenderbuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        return D3DERR_NOTAVAILABLE;
    }
    return ResultOfGlError(glGetError());
}

bool TGlTexture::CopyLevel(uint32_t level, std::vector<uint32_t>& pixels) const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    if (level >= m_levels.size() || m_levels[level].pixels.empty()) {
        return false;
    }
    const TZeroedPixels& kept = m_levels[level].pixels;
    pixels.assign(kept.data(), kept.data() + kept.size());
    return true;
}

void TGlTexture::DropGlObjects()
{
    // The names are used on the context thread alone and need no mutex; the flags below are shared
    // with locking threads.
    DeleteGlObjects();
    std::lock_guard<std::mutex> guard(m_mutex);
    for (TLevel& level : m_levels) {
        level.dirty = true;
    }
    m_uploadedRows = 0;
}

} // namespace Velt
