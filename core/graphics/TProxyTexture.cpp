/*
 * Draws and measures a rectangle of a parent texture as if it were a texture of its own. Create
 * fixes the parent, region and turn, and the other methods only read them: drawing shifts the
 * source rectangle into the parent's pixels and forwards the call, while the size swaps axes for a
 * turned region. StorageOf goes from a texture to the one whose device storage a draw loads.
 */
#include "core/graphics/TProxyTexture.h"

#include "core/graphics/TTextureLinks.h"

#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TSurfaceTexture.h"
#include "core/graphics/assets/AssetNames.h"
#include "core/graphics/assets/TAssetManager.h"

#include <utility>

namespace Velt {

namespace {

// Leaves 0 by 0 for a parent of neither class. IsKindOf comes first because static_cast does not
// verify the type.
void TextureSizeOf(TTexture& texture, uint32_t& width, uint32_t& height)
{
    width = 0;
    height = 0;
    if (texture.IsKindOf(&TSurfaceTexture::ClassId)) {
        static_cast<TSurfaceTexture&>(texture).GetTextureSize(width, height);
    } else if (texture.IsKindOf(&TProxyTexture::ClassId)) {
        static_cast<TProxyTexture&>(texture).GetTextureSize(width, height);
    }
}

} // namespace

VG_DEFINE_CLASS(TProxyTexture, TTexture);

std::shared_ptr<TTexture> TProxyTexture::Create(
    const TString& name, const TRect& region, std::shared_ptr<TTexture> parent, bool rotated)
{
    // Refused here because DrawSprite and other calls use m_parent unchecked.
    if (parent == nullptr) {
        return nullptr;
    }
    // make_shared cannot reach the private constructor, hence the plain new.
    std::shared_ptr<TProxyTexture> proxy(new TProxyTexture());
    proxy->m_noRotate = HasOptionAfterQuestionMark(name, "norotate");
    uint32_t textureWidth = 0;
    uint32_t textureHeight = 0;
    // Must run before the move below, which empties parent.
    TextureSizeOf(*parent, textureWidth, textureHeight);
    proxy->m_parent = std::move(parent);
    proxy->m_region = region;
    proxy->m_uvRect[0] = Fraction(region.left, textureWidth);
    proxy->m_uvRect[1] = Fraction(region.top, textureHeight);
    // Extents, not far edges: left 64 and right 96 in a 256-wide texture give origin 0.25 and
    // extent 0.125.
    proxy->m_uvRect[2] = Fraction(region.right - region.left, textureWidth);
    proxy->m_uvRect[3] = Fraction(region.bottom - region.top, textureHeight);
    proxy->m_rotated = rotated;
    if (TAssetManager* manager = GetAssetManager()) {
        manager->RegisterAsset(name, proxy, true);
    }
    proxy->m_fileName = name;
    proxy->SetLoadState(kLoaded);
    return proxy;
}

std::shared_ptr<TTexture> TProxyTexture::Find(const TString& name)
{
    TAssetManager* manager = GetAssetManager();
    if (manager == nullptr) {
        return nullptr;
    }
    std::shared_ptr<TAsset> asset = manager->FindAsset(name);
    // The kind test is what makes the unchecked downcast below valid.
    if (asset == nullptr || !asset->IsKindOf(&TTexture::ClassId)) {
        return nullptr;
    }
    return std::static_pointer_cast<TTexture>(asset);
}

// The parent of every texture that is not a proxy.
const std::shared_ptr<TTexture> TProxyTexture::s_noParent;

const std::shared_ptr<TTexture>& TProxyTexture::StorageOf(
    const std::shared_ptr<TTexture>& texture, std::shared_ptr<TTexture>& frame)
{
    if (texture == nullptr) {
        return texture;
    }
    const std::shared_ptr<TTexture>& parent = GetParentOf(*texture);
    if (parent != nullptr) {
        return parent;
    }
    if (texture->GetDeviceTexture() != nullptr) {
        return texture;
    }
    // The answer refers to a member inside the frame, so the frame is handed to the caller; held
    // in a local, it could die on return and leave the reference dangling.
    frame = TTextureLinks::CurrentFrameOf(*texture);
    return frame != nullptr ? GetParentOf(*frame) : parent;
}

TProxyTexture::~TProxyTexture() = default;

void TProxyTexture::DrawSprite(const TDrawSpec& spec)
{
    TDrawSpec inParent = spec;
    if ((spec.flags & TDrawSpec::kUseSourceRect) != 0) {
        TRect& source = inParent.sourceRect;
        if (m_rotated) {
            std::swap(source.left, source.top);
            std::swap(source.right, source.bottom);
        }
        // For an unturned region starting at (100, 50), a source of (5, 2) to (15, 8) becomes
        // (105, 52) to (115, 58).
        source = TRect(source.left + m_region.left, source.top + m_region.top, source.right + m_region.left,
            source.bottom + m_region.top);
    } else {
        inParent.sourceRect = m_region;
    }
    inParent.flags |= TDrawSpec::kUseSourceRect;
    if (m_rotated) {
        inParent.flags |= TDrawSpec::kRotatedSource;
    }
    m_parent->DrawSprite(inParent);
}

uint32_t TProxyTexture::GetWidth()
{
    // A turned region 20 wide and 40 tall is reported as 40 wide and 20 tall.
    return uint32_t(m_rotated ? m_region.bottom - m_region.top : m_region.right - m_region.left);
}

uint32_t TProxyTexture::GetHeight()
{
    return uint32_t(m_rotated ? m_region.right - m_region.left : m_region.bottom - m_region.top);
}

void TProxyTexture::GetQuad(const TDrawSpec& spec, TVec2 corners[4], TVec2* uv)
{
    if (!m_rotated) {
        TTexture::GetQuad(spec, corners, uv);
        return;
    }
    TDrawSpec turned = spec;
    // The base class lays out the quad and learns of the turn only through this flag.
    turned.flags |= TDrawSpec::kRotatedSource;
    TTexture::GetQuad(turned, corners, uv);
}

bool TProxyTexture::GetUvRect(float uvRect[4], bool& rotated)
{
    for (int i = 0; i < 4; ++i) {
        uvRect[i] = m_uvRect[i];
    }
    rotated = m_rotated;
    return true;
}

void TProxyTexture::GetTextureSize(uint32_t& width, uint32_t& height)
{
    width = 0;
    height = 0;
}

} // namespace Velt
