#pragma once

#include "core/foundation/ClassIdentity.h"
#include "core/foundation/TString.h"
#include "core/graphics/effects/RenderModes.h"

#include <cstdint>
#include <memory>

namespace VgProtoBuf {
class Effect;
} // namespace VgProtoBuf

namespace Velt {

class TRenderer;
class TRendererImpl;
class TTexture;
class TVertexArray;

// A shareable bundle of render states that the renderer applies before it draws a batch:
// blend mode, culling, depth test and write, colour and alpha write. Effects chain: the
// renderer draws the same primitives once for every pass of the chain. An effect knows
// whether it changed since it was last asked, so the renderer flushes its batch only then.
class TEffect : public std::enable_shared_from_this<TEffect> {
public:
    // The blend and cull modes are those of RenderModes.h.

    VG_DECLARE_ROOT_CLASS(TEffect);

    TEffect() = default;
    TEffect& operator=(const TEffect&) = delete;

    virtual ~TEffect() = default;
    // A new effect of the same class with every field copied; the next pass is shared.
    virtual std::shared_ptr<TEffect> Clone() const;
    // Hands the states to the back end's wanted state. False asks the renderer to let the
    // effect draw the primitives itself (Draw) instead of batching them.
    virtual bool Apply(TRendererImpl& backEnd, TRenderer& renderer);
    virtual void Draw(TRenderer& renderer, int primitiveType, const TVertexArray& vertices,
        const uint16_t* indices, uint32_t indexCount);
    // True once after any change of this effect, else the next pass's answer.
    virtual bool IsDirty();
    // Culling of counter-clockwise faces, depth test and write on.
    virtual void SetDefaults();
    virtual std::shared_ptr<TTexture> GetTexture() const;
    virtual void WriteToProtobuf(VgProtoBuf::Effect& message) const;
    // modelPath is the file the message came from; textures are looked up beside it.
    virtual void ReadFromProtobuf(const VgProtoBuf::Effect& message, const TString& modelPath);

    // The effect class that the message's parts select, read from the whole message; null
    // when the message selects none.
    static std::shared_ptr<TEffect> CreateFromProtobuf(
        const VgProtoBuf::Effect& message, const TString& modelPath);

    // Stores the mode; the alpha test is off for opaque and copy draws and on otherwise.
    void SetBlendMode(int32_t mode);
    int32_t GetBlendMode() const { return m_blendMode; }
    void SetNextPass(std::shared_ptr<TEffect> next);
    const std::shared_ptr<TEffect>& GetNextPass() const { return m_nextPass; }
    void SetCullMode(int32_t mode);
    int32_t GetCullMode() const { return m_cullMode; }
    void SetColorWrite(bool enable);
    bool GetColorWrite() const { return m_colorWrite; }
    void SetAlphaWrite(bool enable);
    bool GetAlphaWrite() const { return m_alphaWrite; }
    void SetDepthTest(bool enable);
    bool GetDepthTest() const { return m_depthTest; }
    void SetDepthWrite(bool enable);
    bool GetDepthWrite() const { return m_depthWrite; }
    uint8_t GetAlphaRef() const { return m_alphaRef; }

protected:
    TEffect(const TEffect& other);

    // Setters of the subclasses flag the effect through this.
    template <typename T>
    void Change(T& field, const T& value)
    {
        if (field != value) {
            field = value;
            m_dirty = true;
        }
    }

private:
    std::shared_ptr<TEffect> m_nextPass;
    int32_t m_blendMode = kBlendAlpha;
    int32_t m_cullMode = kCullNone;
    bool m_colorWrite = true;
    bool m_alphaWrite = true;
    bool m_depthTest = false;
    bool m_depthWrite = false;
    uint8_t m_alphaRef = 1; // pixels with alpha below it are discarded; 0: no alpha test
    bool m_dirty = false;
};

} // namespace Velt
