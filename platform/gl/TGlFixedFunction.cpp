/*
 * Holds the device's render, stage, sampler, transform, light and texture state in memory and
 * turns it into OpenGL calls just before a draw. The setters store values and set bits in m_dirty
 * without calling OpenGL. ApplyForDraw sends the groups whose bits are set; ApplyForProgram sends
 * the pipeline states that programs share, binds the textures for them and leaves the remaining
 * bits waiting. Both need the thread on which the context is current. Textures are held weakly, so
 * one that dies while set is simply missing at the next draw.
 */
#include "platform/gl/TGlFixedFunction.h"

#include "platform/gl/TGlCubeTexture.h"
#include "platform/gl/TGlTexture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

namespace Velt {

namespace {

// The remainder keeps the index below kStateCount whatever value the enum holds.
uint32_t Index(TRenderStateType state)
{
    return uint32_t(state) % TGlFixedFunction::kStateCount;
}

uint32_t Index(TTextureStageStateType type)
{
    return uint32_t(type) % TGlFixedFunction::kStateCount;
}

uint32_t Index(TSamplerStateType type)
{
    return uint32_t(type) % TGlFixedFunction::kStateCount;
}

// Modulate multiplies the two sources; other operations, disable among them, become a replace,
// which takes source 0 alone. ApplyCombiner relies on this to pass alpha through a stage whose
// alpha operation is disabled.
GLenum CombineOp(uint32_t op)
{
    return op == uint32_t(TTextureOp::kModulate) ? GL_MODULATE : GL_REPLACE;
}

GLenum CombineSource(uint32_t arg)
{
    switch (TTextureArg(arg)) {
    case TTextureArg::kTexture:
        return GL_TEXTURE;
    case TTextureArg::kTextureFactor:
        return GL_CONSTANT;
    case TTextureArg::kDiffuse:
        return GL_PRIMARY_COLOR;
    case TTextureArg::kCurrent:
        return GL_PREVIOUS;
    }
    // An argument outside the four passes on the previous stage's result; on unit 0 OpenGL reads
    // GL_PREVIOUS as the primary colour.
    return GL_PREVIOUS;
}

void SetColor(GLenum light, GLenum name, const TColor& color)
{
    const GLfloat values[4] = {color.r, color.g, color.b, color.a};
    glLightfv(light, name, values);
}

// 180 / pi: the light's cone angle is turned from radians into the degrees OpenGL takes.
constexpr float kRadiansToDegrees = 57.29577951308232f;

} // namespace

TGlFixedFunction::TGlFixedFunction()
{
    Reset();
}

// Restores the starting states in memory. No OpenGL call is made: kAllDirty at the end makes the
// next ApplyForDraw send the lot. The target's size and flip survive, and viewport and scissor go
// back to covering the whole target.
void TGlFixedFunction::Reset()
{
    std::fill(std::begin(m_renderStates), std::end(m_renderStates), 0u);
    auto set = [this](TRenderStateType state, uint32_t value) { m_renderStates[Index(state)] = value; };
    set(TRenderStateType::kZEnable, 1);
    set(TRenderStateType::kFillMode, uint32_t(TFillValue::kSolid));
    set(TRenderStateType::kShadeMode, uint32_t(TShadeValue::kGouraud));
    set(TRenderStateType::kZWriteEnable, 1);
    set(TRenderStateType::kSrcBlend, uint32_t(TBlendFactor::kOne));
    set(TRenderStateType::kDestBlend, uint32_t(TBlendFactor::kZero));
    set(TRenderStateType::kCullMode, uint32_t(TCullValue::kCounterClockwise));
    set(TRenderStateType::kZFunc, uint32_t(TCompareFunc::kLessEqual));
    set(TRenderStateType::kAlphaFunc, uint32_t(TCompareFunc::kAlways));
    set(TRenderStateType::kLighting, 1);
    set(TRenderStateType::kClipping, 1);
    set(TRenderStateType::kTextureFactor, 0xFFFFFFFFu);
    set(TRenderStateType::kSrcBlendAlpha, uint32_t(TBlendFactor::kOne));
    set(TRenderStateType::kDestBlendAlpha, uint32_t(TBlendFactor::kZero));

    for (uint32_t stage = 0; stage < kStageCount; ++stage) {
        uint32_t* states = m_stageStates[stage];
        std::fill(states, states + kStateCount, 0u);
        // Stage 0 multiplies texture and incoming colour and takes alpha from the texture. The
        // later stages start disabled, which ends the cascade in ApplyStages after unit 0 until a
        // caller sets their colour operation.
        const bool first = stage == 0;
        states[Index(TTextureStageStateType::kColorOp)]
            = uint32_t(first ? TTextureOp::kModulate : TTextureOp::kDisable);
        states[Index(TTextureStageStateType::kColorArg1)] = uint32_t(TTextureArg::kTexture);
        states[Index(TTextureStageStateType::kColorArg2)] = uint32_t(TTextureArg::kCurrent);
        states[Index(TTextureStageStateType::kAlphaOp)]
            = uint32_t(first ? TTextureOp::kSelectArg1 : TTextureOp::kDisable);
        states[Index(TTextureStageStateType::kAlphaArg1)] = uint32_t(TTextureArg::kTexture);
        states[Index(TTextureStageStateType::kAlphaArg2)] = uint32_t(TTextureArg::kCurrent);

        uint32_t* sampler = m_samplerStates[stage];
        std::fill(sampler, sampler + kStateCount, 0u);
        sampler[Index(TSamplerStateType::kAddressU)] = uint32_t(TTextureAddressValue::kWrap);
        sampler[Index(TSamplerStateType::kAddressV)] = uint32_t(TTextureAddressValue::kWrap);
        sampler[Index(TSamplerStateType::kMagFilter)] = uint32_t(TTextureFilterValue::kPoint);
        sampler[Index(TSamplerStateType::kMinFilter)] = uint32_t(TTextureFilterValue::kPoint);
        sampler[Index(TSamplerStateType::kMipFilter)] = uint32_t(TTextureFilterValue::kNone);
        m_textures[stage].reset();
        m_cubeTextures[stage].reset();
    }
    m_world = m_view = m_projection = TMat4();
    for (uint32_t i = 0; i < kLightCount; ++i) {
        m_lights[i] = TDeviceLight();
        m_lights[i].diffuse = TColor(1, 1, 1, 0);
        m_lights[i].direction = TVec3(0, 0, 1);
        m_lightEnabled[i] = false;
    }
    m_material = TMaterial();
    m_layout = TVertexLayout::kPositionColorTexture;
    m_viewport = TDeviceViewport();
    m_viewport.width = m_targetWidth;
    m_viewport.height = m_targetHeight;
    m_scissor = TRect(0, 0, int32_t(m_targetWidth), int32_t(m_targetHeight));
    m_dirty = kAllDirty;
}

// Maps a render state to the groups that read it, and must agree with the Apply methods: a state
// read there but missing here would change in memory and not reach OpenGL until something else
// marked the same group.
uint32_t TGlFixedFunction::DirtyBitsOf(TRenderStateType state) const
{
    switch (state) {
    case TRenderStateType::kFillMode:
    case TRenderStateType::kShadeMode:
    case TRenderStateType::kAntialiasedLineEnable:
        return kRasterDirty;
    case TRenderStateType::kSrcBlend:
    case TRenderStateType::kDestBlend:
    case TRenderStateType::kAlphaBlendEnable:
    case TRenderStateType::kSeparateAlphaBlendEnable:
    case TRenderStateType::kSrcBlendAlpha:
    case TRenderStateType::kDestBlendAlpha:
        return kBlendDirty;
    case TRenderStateType::kAlphaTestEnable:
    case TRenderStateType::kAlphaRef:
    case TRenderStateType::kAlphaFunc:
        return kAlphaTestDirty;
    case TRenderStateType::kZEnable:
    case TRenderStateType::kZWriteEnable:
    case TRenderStateType::kZFunc:
        return kDepthDirty;
    case TRenderStateType::kCullMode:
        return kCullDirty;
    case TRenderStateType::kLighting:
    case TRenderStateType::kAmbient:
        return kLightingDirty;
    // ApplyMaterial reads this state to choose between the material's specular colour and black,
    // hence the material bit.
    case TRenderStateType::kSpecularEnable:
        return kLightingDirty | kMaterialDirty;
    case TRenderStateType::kScissorTestEnable:
        return kScissorDirty;
    // The texture factor is the combiners' constant colour, sent per unit by ApplyCombiner.
    case TRenderStateType::kTextureFactor:
        return kStagesDirty;
    case TRenderStateType::kClipping:
        return 0; // OpenGL always clips
    }
    return 0;
}

void TGlFixedFunction::SetRenderState(TRenderStateType state, uint32_t value)
{
    uint32_t& entry = m_renderStates[Index(state)];
    // Setting the value already held marks nothing, so it costs no OpenGL calls at the next draw.
    if (entry != value) {
        entry = value;
        m_dirty |= DirtyBitsOf(state);
    }
}

uint32_t TGlFixedFunction::GetRenderState(TRenderStateType state) const
{
    return m_renderStates[Index(state)];
}

HRESULT TGlFixedFunction::SetTextureStageState(uint32_t stage, TTextureStageStateType type, uint32_t value)
{
    if (stage >= kStageCount) {
        return D3DERR_INVALIDCALL;
    }
    // One bit covers the stages and samplers of all units, so a single change makes ApplyStages
    // walk them all again.
    m_stageStates[stage][Index(type)] = value;
    m_dirty |= kStagesDirty;
    return D3D_OK;
}

uint32_t TGlFixedFunction::GetTextureStageState(uint32_t stage, TTextureStageStateType type) const
{
    return stage < kStageCount ? m_stageStates[stage][Index(type)] : 0;
}

HRESULT TGlFixedFunction::SetSamplerState(uint32_t sampler, TSamplerStateType type, uint32_t value)
{
    if (sampler >= kStageCount) {
        return D3DERR_INVALIDCALL;
    }
    m_samplerStates[sampler][Index(type)] = value;
    m_dirty |= kStagesDirty;
    return D3D_OK;
}

void TGlFixedFunction::SetTransform(TTransformType type, const TMat4& matrix)
{
    switch (type) {
    case TTransformType::kWorld:
        m_world = matrix;
        break;
    case TTransformType::kView:
        m_view = matrix;
        m_dirty |= kLightsDirty; // lights are placed in world space
        break;
    case TTransformType::kProjection:
        m_projection = matrix;
        break;
    }
    m_dirty |= kTransformDirty;
}

HRESULT TGlFixedFunction::GetTransform(TTransformType type, TMat4& matrix) const
{
    switch (type) {
    case TTransformType::kWorld:
        matrix = m_world;
        return D3D_OK;
    case TTransformType::kView:
        matrix = m_view;
        return D3D_OK;
    case TTransformType::kProjection:
        matrix = m_projection;
        return D3D_OK;
    }
    // An unknown type leaves the caller's matrix untouched.
    return D3DERR_INVALIDCALL;
}

void TGlFixedFunction::SetViewport(const TDeviceViewport& viewport)
{
    m_viewport = viewport;
    // The transforms depend on the viewport too: MakeProjectionCorrection shifts by half a pixel
    // of its size, and MakeScreenProjection maps from its rectangle.
    m_dirty |= kViewportDirty | kTransformDirty;
}

void TGlFixedFunction::SetScissorRect(const TRect& rect)
{
    m_scissor = rect;
    m_dirty |= kScissorDirty;
}

HRESULT TGlFixedFunction::SetLight(uint32_t index, const TDeviceLight& light)
{
    if (index >= kLightCount) {
        return D3DERR_INVALIDCALL;
    }
    // Stored whether or not the light is on; ApplyLights sends the values of enabled lights, so a
    // light may be filled in before or after LightEnable.
    m_lights[index] = light;
    m_dirty |= kLightsDirty;
    return D3D_OK;
}

HRESULT TGlFixedFunction::LightEnable(uint32_t index, bool enable)
{
    if (index >= kLightCount) {
        // OpenGL lights only eight at a time; switching a higher one off asks nothing.
        return enable ? D3DERR_INVALIDCALL : D3D_OK;
    }
    m_lightEnabled[index] = enable;
    m_dirty |= kLightsDirty;
    return D3D_OK;
}

void TGlFixedFunction::SetMaterial(const TMaterial& material)
{
    m_material = material;
    m_dirty |= kMaterialDirty;
}

HRESULT TGlFixedFunction::SetTexture(uint32_t stage, const std::shared_ptr<TGlTexture>& texture)
{
    if (stage >= kStageCount) {
        return D3DERR_INVALIDCALL;
    }
    m_textures[stage] = texture;
    // A stage holds one kind of texture at a time: setting either kind drops the other, even when
    // the new pointer is null.
    m_cubeTextures[stage].reset();
    m_dirty |= kStagesDirty;
    return D3D_OK;
}

HRESULT TGlFixedFunction::SetCubeTexture(uint32_t stage, const std::shared_ptr<TGlCubeTexture>& texture)
{
    if (stage >= kStageCount) {
        return D3DERR_INVALIDCALL;
    }
    m_cubeTextures[stage] = texture;
    m_textures[stage].reset();
    m_dirty |= kStagesDirty;
    return D3D_OK;
}

void TGlFixedFunction::SetLayout(TVertexLayout layout)
{
    if (layout != m_layout) {
        // Lighting depends on the exact layout, since ApplyLighting lights just one of them. The
        // matrices depend on whether positions are screen pixels, so they are redone only when
        // that changes.
        const bool screenBefore = IsScreenLayout();
        m_layout = layout;
        m_dirty |= kLightingDirty;
        if (screenBefore != IsScreenLayout()) {
            m_dirty |= kTransformDirty;
        }
    }
}

// Switching targets replaces the caller's viewport and scissor with the whole target, so both must
// be set after this call. Height and flip decide how rows are counted and which way faces wind,
// hence the viewport, scissor, transform and cull bits.
void TGlFixedFunction::SetTarget(uint32_t width, uint32_t height, bool flipped)
{
    m_targetWidth = width;
    m_targetHeight = height;
    m_flipped = flipped;
    m_viewport = TDeviceViewport();
    m_viewport.width = width;
    m_viewport.height = height;
    m_scissor = TRect(0, 0, int32_t(width), int32_t(height));
    m_dirty |= kViewportDirty | kScissorDirty | kTransformDirty | kCullDirty;
}

HRESULT TGlFixedFunction::ApplyForDraw(uint32_t& unitsWithTextures)
{
    const uint32_t dirty = m_dirty;
    // Cleared before the work, not after: UpdateTextures may set kStagesDirty again for the next
    // draw, and a later clear would lose it.
    m_dirty = 0;
    ApplyPipelineStates(dirty);
    if (dirty & kLightingDirty) {
        ApplyLighting();
    }
    if (dirty & kLightsDirty) {
        ApplyLights();
    }
    if (dirty & kMaterialDirty) {
        ApplyMaterial();
    }
    // ApplyLights leaves the view matrix alone in the model-view slot, so the transforms must come
    // after it and be loaded again even when no matrix changed.
    if (dirty & (kTransformDirty | kLightsDirty)) {
        ApplyTransforms();
    }
    // Both paths fill unitsWithTextures, one bit per unit that has a usable texture.
    if (dirty & kStagesDirty) {
        return ApplyStages(unitsWithTextures);
    }
    return UpdateTextures(unitsWithTextures);
}

// The states that the programs use as well as the fixed-function pipeline.
void TGlFixedFunction::ApplyPipelineStates(uint32_t dirty)
{
    if (dirty & kRasterDirty) {
        ApplyRaster();
    }
    if (dirty & kBlendDirty) {
        ApplyBlend();
    }
    if (dirty & kAlphaTestDirty) {
        ApplyAlphaTest();
    }
    if (dirty & kDepthDirty) {
        ApplyDepth();
    }
    if (dirty & kCullDirty) {
        ApplyCull();
    }
    if (dirty & kViewportDirty) {
        ApplyViewport();
    }
    if (dirty & kScissorDirty) {
        ApplyScissor();
    }
}

HRESULT TGlFixedFunction::ApplyForProgram()
{
    const uint32_t programStates = kRasterDirty | kBlendDirty | kAlphaTestDirty | kDepthDirty | kCullDirty
        | kViewportDirty | kScissorDirty;
    // Bits outside the mask, such as transforms, lights and material, stay set, so changes made
    // while programs draw reach OpenGL at the next ApplyForDraw.
    const uint32_t dirty = m_dirty & programStates;
    m_dirty &= ~programStates;
    ApplyPipelineStates(dirty);
    HRESULT result = D3D_OK;
    for (uint32_t unit = 0; unit < kUnitCount; ++unit) {
        const HRESULT bound = BindUnitForProgram(unit);
        // A failure on one unit doesn't stop the others; the last failure is returned.
        result = Succeeded(bound) ? result : bound;
    }
    glActiveTexture(GL_TEXTURE0);
    // The units' bindings changed under the fixed-function stages.
    m_dirty |= kStagesDirty;
    return result;
}

HRESULT TGlFixedFunction::BindUnitForProgram(uint32_t unit)
{
    glActiveTexture(GL_TEXTURE0 + unit);
    const uint32_t* sampler = m_samplerStates[unit];
    const uint32_t minFilter = sampler[Index(TSamplerStateType::kMinFilter)];
    const uint32_t mipFilter = sampler[Index(TSamplerStateType::kMipFilter)];
    const uint32_t magFilter = GlMagFilter(sampler[Index(TSamplerStateType::kMagFilter)]);
    // lock() gives null when the texture has died or none is set. The setters let a unit hold one
    // kind, and a cube texture found here rules out the 2D one.
    const std::shared_ptr<TGlCubeTexture> cube = m_cubeTextures[unit].lock();
    const std::shared_ptr<TGlTexture> texture = cube == nullptr ? m_textures[unit].lock() : nullptr;
    // A unit that holds nothing samples OpenGL's incomplete texture 0: black, as the
    // device's empty stage.
    HRESULT result = D3D_OK;
    if (cube != nullptr && cube->CanBeBound()) {
        result = cube->Bind();
        if (Succeeded(result)) {
            cube->ApplySampling(GlMinFilter(minFilter, mipFilter, cube->HasMipmaps()), magFilter);
        }
    } else {
        // The target not in use is unbound, so that a program doesn't sample a texture left there
        // by an earlier draw.
        glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    }
    if (texture != nullptr && texture->CanBeBound()) {
        result = texture->Bind();
        if (Succeeded(result)) {
            texture->ApplySampling(GlWrapMode(sampler[Index(TSamplerStateType::kAddressU)]),
                GlWrapMode(sampler[Index(TSamplerStateType::kAddressV)]),
                GlMinFilter(minFilter, mipFilter, texture->HasMipmaps()), magFilter);
        }
    } else {
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    return result;
}

void TGlFixedFunction::ApplyRaster()
{
    glShadeModel(
        GetRenderState(TRenderStateType::kShadeMode) == uint32_t(TShadeValue::kFlat) ? GL_FLAT : GL_SMOOTH);
    const bool wire = GetRenderState(TRenderStateType::kFillMode) == uint32_t(TFillValue::kWireframe);
    glPolygonMode(GL_FRONT_AND_BACK, wire ? GL_LINE : GL_FILL);
    if (GetRenderState(TRenderStateType::kAntialiasedLineEnable) != 0) {
        glEnable(GL_LINE_SMOOTH);
    } else {
        glDisable(GL_LINE_SMOOTH);
    }
}

void TGlFixedFunction::ApplyBlend()
{
    // With blending off the factors aren't sent; turning it on sets kBlendDirty, and they go out
    // then.
    if (GetRenderState(TRenderStateType::kAlphaBlendEnable) == 0) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    const GLenum source = GlBlendFactor(GetRenderState(TRenderStateType::kSrcBlend));
    const GLenum destination = GlBlendFactor(GetRenderState(TRenderStateType::kDestBlend));
    if (GetRenderState(TRenderStateType::kSeparateAlphaBlendEnable) != 0) {
        glBlendFuncSeparate(source, destination,
            GlBlendFactor(GetRenderState(TRenderStateType::kSrcBlendAlpha)),
            GlBlendFactor(GetRenderState(TRenderStateType::kDestBlendAlpha)));
    } else {
        glBlendFunc(source, destination);
    }
}

void TGlFixedFunction::ApplyAlphaTest()
{
    if (GetRenderState(TRenderStateType::kAlphaTestEnable) == 0) {
        glDisable(GL_ALPHA_TEST);
        return;
    }
    glEnable(GL_ALPHA_TEST);
    // The low 8 bits as a fraction: a reference of 128 becomes 128/255, about 0.502.
    const float reference = float(GetRenderState(TRenderStateType::kAlphaRef) & 0xFF) / 255.0f;
    glAlphaFunc(GlCompareFunc(GetRenderState(TRenderStateType::kAlphaFunc)), reference);
}

void TGlFixedFunction::ApplyDepth()
{
    // OpenGL writes depth only where it tests it, as the device does.
    if (GetRenderState(TRenderStateType::kZEnable) != 0) {
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    // In OpenGL this mask governs depth clears as well as draws.
    glDepthMask(GetRenderState(TRenderStateType::kZWriteEnable) != 0 ? GL_TRUE : GL_FALSE);
    glDepthFunc(GlCompareFunc(GetRenderState(TRenderStateType::kZFunc)));
}

void TGlFixedFunction::ApplyCull()
{
    const TGlCulling culling = CullingFor(GetRenderState(TRenderStateType::kCullMode), m_flipped);
    if (!culling.enabled) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    // The culled side is the back throughout; which winding that means is left to glFrontFace.
    // Culling counter-clockwise faces makes GL_CW the front on an unflipped target and GL_CCW on a
    // flipped one.
    glCullFace(GL_BACK);
    glFrontFace(culling.frontFace);
}

void TGlFixedFunction::ApplyLighting()
{
    // One layout can be lit; the others draw unlit whatever kLighting says.
    const bool lit = GetRenderState(TRenderStateType::kLighting) != 0
        && m_layout == TVertexLayout::kPositionNormalTexture;
    if (lit) {
        glEnable(GL_LIGHTING);
    } else {
        glDisable(GL_LIGHTING);
    }
    float ambient[4];
    UnpackColor(GetRenderState(TRenderStateType::kAmbient), ambient);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    // The device lights with the viewer's real position and adds specular after texturing.
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_TRUE);
    glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
    glDisable(GL_COLOR_MATERIAL);
}

void TGlFixedFunction::ApplyLights()
{
    // Positions and directions are given in world space: OpenGL takes them through the
    // model-view matrix in force, which is the view matrix alone here.
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(&m_view.m[0].x);
    for (uint32_t i = 0; i < kLightCount; ++i) {
        const GLenum name = GL_LIGHT0 + i;
        if (!m_lightEnabled[i]) {
            glDisable(name);
            continue;
        }
        const TDeviceLight& light = m_lights[i];
        glEnable(name);
        SetColor(name, GL_DIFFUSE, light.diffuse);
        SetColor(name, GL_SPECULAR, light.specular);
        SetColor(name, GL_AMBIENT, light.ambient);
        const TVec4 position = GlLightPosition(light.type, light.position, light.direction);
        const GLfloat where[4] = {position.x, position.y, position.z, position.w};
        glLightfv(name, GL_POSITION, where);
        const bool spot = light.type == TDeviceLightType::kSpot;
        const GLfloat direction[3] = {light.direction.x, light.direction.y, light.direction.z};
        glLightfv(name, GL_SPOT_DIRECTION, direction);
        // OpenGL's cone has one edge: the outer angle, with the light even inside it.
        const float cutoff = std::min(90.0f, std::max(0.0f, light.phi * 0.5f * kRadiansToDegrees));
        glLightf(name, GL_SPOT_CUTOFF, spot ? cutoff : 180.0f);
        glLightf(name, GL_SPOT_EXPONENT, 0.0f);
        const bool attenuated = light.type != TDeviceLightType::kDirectional;
        // Factors 1, 0, 0 divide by 1, so a directional light doesn't fade with distance.
        glLightf(name, GL_CONSTANT_ATTENUATION, attenuated ? light.attenuation0 : 1.0f);
        glLightf(name, GL_LINEAR_ATTENUATION, attenuated ? light.attenuation1 : 0.0f);
        glLightf(name, GL_QUADRATIC_ATTENUATION, attenuated ? light.attenuation2 : 0.0f);
    }
}

void TGlFixedFunction::ApplyMaterial()
{
    auto set = [](GLenum name, const TColor& color) {
        const GLfloat values[4] = {color.r, color.g, color.b, color.a};
        glMaterialfv(GL_FRONT_AND_BACK, name, values);
    };
    set(GL_DIFFUSE, m_material.diffuse);
    set(GL_AMBIENT, m_material.ambient);
    set(GL_EMISSION, m_material.emissive);
    // Specular is switched off by a black material colour, since ApplyLighting keeps the separate
    // specular sum set up either way.
    const bool specular = GetRenderState(TRenderStateType::kSpecularEnable) != 0;
    set(GL_SPECULAR, specular ? m_material.specular : TColor(0, 0, 0, 0));
    // OpenGL rejects a shininess outside 0 to 128, so the power is clamped.
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, std::min(128.0f, std::max(0.0f, m_material.power)));
}

void TGlFixedFunction::ApplyTransforms()
{
    glMatrixMode(GL_PROJECTION);
    // Pre-transformed vertices skip world, view and projection: one matrix takes screen pixels to
    // clip space, and the model-view is the identity.
    if (IsScreenLayout()) {
        const TMat4 projection = MakeScreenProjection(m_viewport, m_flipped);
        glLoadMatrixf(&projection.m[0].x);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        return;
    }
    // Row-vector matrices laid out row after row read as OpenGL's column-major ones.
    const TMat4 projection
        = m_projection * MakeProjectionCorrection(m_viewport.width, m_viewport.height, m_flipped);
    glLoadMatrixf(&projection.m[0].x);
    // Row vectors meet the leftmost matrix first: world, then view.
    const TMat4 modelView = m_world * m_view;
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(&modelView.m[0].x);
}

void TGlFixedFunction::ApplyViewport()
{
    const TGlWindowRect rect = ToGlWindowRect(int32_t(m_viewport.x), int32_t(m_viewport.y),
        int32_t(m_viewport.width), int32_t(m_viewport.height), int32_t(m_targetHeight), m_flipped);
    // OpenGL refuses negative sizes here; 0 is allowed.
    glViewport(rect.x, rect.y, std::max(0, rect.width), std::max(0, rect.height));
    glDepthRange(m_viewport.minZ, m_viewport.maxZ);
}

void TGlFixedFunction::ApplyScissor()
{
    if (GetRenderState(TRenderStateType::kScissorTestEnable) == 0) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    // An inverted rectangle becomes an empty one, which clips everything; glScissor would refuse a
    // negative size.
    const int32_t width = std::max(0, m_scissor.right - m_scissor.left);
    const int32_t height = std::max(0, m_scissor.bottom - m_scissor.top);
    const TGlWindowRect rect
        = ToGlWindowRect(m_scissor.left, m_scissor.top, width, height, int32_t(m_targetHeight), m_flipped);
    glScissor(rect.x, rect.y, rect.width, rect.height);
}

// glClear ignores the viewport, so the area to clear is worked out here as the viewport, cut by
// the scissor when that is on. On an unflipped 640 x 480 target with a full viewport and a scissor
// of left 100, top 50, right 300, bottom 200, the result is x 100, y 480 - 200 = 280, width 200,
// height 150. If the two don't meet, width or height is 0.
TGlWindowRect TGlFixedFunction::GetClearArea() const
{
    int32_t left = int32_t(m_viewport.x);
    int32_t top = int32_t(m_viewport.y);
    int32_t right = left + int32_t(m_viewport.width);
    int32_t bottom = top + int32_t(m_viewport.height);
    if (GetRenderState(TRenderStateType::kScissorTestEnable) != 0) {
        left = std::max(left, m_scissor.left);
        top = std::max(top, m_scissor.top);
        right = std::min(right, m_scissor.right);
        bottom = std::min(bottom, m_scissor.bottom);
    }
    return ToGlWindowRect(
        left, top, std::max(0, right - left), std::max(0, bottom - top), int32_t(m_targetHeight), m_flipped);
}

// Sets up the units anew: texture, sampling and combiner. m_unitsWithTextures remembers which
// units ended with a texture, so that UpdateTextures can work from that mask while no stage state
// changes. Textures in units 0 and 2 give 1 + 4 = 5.
HRESULT TGlFixedFunction::ApplyStages(uint32_t& unitsWithTextures)
{
    HRESULT result = D3D_OK;
    unitsWithTextures = 0;
    bool cascadeOn = true;
    for (uint32_t unit = 0; unit < kUnitCount; ++unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        // The first disabled colour operation switches off its stage and those after it. The loop
        // still visits them, to turn off texturing left on by an earlier draw.
        cascadeOn = cascadeOn
            && m_stageStates[unit][Index(TTextureStageStateType::kColorOp)] != uint32_t(TTextureOp::kDisable);
        const std::shared_ptr<TGlTexture> texture = cascadeOn ? m_textures[unit].lock() : nullptr;
        // A stage with no usable texture is skipped and the cascade goes on: OpenGL passes the
        // colour through a unit with texturing off.
        if (texture == nullptr || !texture->CanBeBound()) {
            glDisable(GL_TEXTURE_2D);
            continue;
        }
        const HRESULT bound = texture->Bind();
        if (!Succeeded(bound)) {
            result = bound;
            glDisable(GL_TEXTURE_2D);
            continue;
        }
        glEnable(GL_TEXTURE_2D);
        const uint32_t* sampler = m_samplerStates[unit];
        texture->ApplySampling(GlWrapMode(sampler[Index(TSamplerStateType::kAddressU)]),
            GlWrapMode(sampler[Index(TSamplerStateType::kAddressV)]),
            GlMinFilter(sampler[Index(TSamplerStateType::kMinFilter)],
                sampler[Index(TSamplerStateType::kMipFilter)], texture->HasMipmaps()),
            GlMagFilter(sampler[Index(TSamplerStateType::kMagFilter)]));
        ApplyCombiner(unit);
        unitsWithTextures |= 1u << unit;
    }
    glActiveTexture(GL_TEXTURE0);
    m_unitsWithTextures = unitsWithTextures;
    return result;
}

// Between state changes, only pixels changed in memory need sending.
HRESULT TGlFixedFunction::UpdateTextures(uint32_t& unitsWithTextures)
{
    unitsWithTextures = m_unitsWithTextures;
    HRESULT result = D3D_OK;
    for (uint32_t unit = 0; unit < kUnitCount; ++unit) {
        if ((m_unitsWithTextures & (1u << unit)) == 0) {
            continue;
        }
        const std::shared_ptr<TGlTexture> texture = m_textures[unit].lock();
        if (texture == nullptr) {
            // The texture died while bound: the stage goes dark at once.
            m_dirty |= kStagesDirty;
            // ApplyStages redoes the units and overwrites the mask, so the rest of this loop has
            // nothing left to do.
            return ApplyStages(unitsWithTextures);
        }
        // Unchanged textures are still bound from the last ApplyStages, so a unit is touched just
        // for new pixels. ApplyForProgram, which changes the bindings, sets kStagesDirty and so
        // keeps the next draw off this path.
        if (texture->NeedsUpload()) {
            glActiveTexture(GL_TEXTURE0 + unit);
            const HRESULT bound = texture->Bind();
            result = Succeeded(bound) ? result : bound;
            glActiveTexture(GL_TEXTURE0);
        }
    }
    return result;
}

// Writes to the active unit's environment, so the caller must have selected the unit with
// glActiveTexture.
void TGlFixedFunction::ApplyCombiner(uint32_t stage)
{
    const uint32_t* states = m_stageStates[stage];
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    glTexEnvi(
        GL_TEXTURE_ENV, GL_COMBINE_RGB, GLint(CombineOp(states[Index(TTextureStageStateType::kColorOp)])));
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB,
        GLint(CombineSource(states[Index(TTextureStageStateType::kColorArg1)])));
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB,
        GLint(CombineSource(states[Index(TTextureStageStateType::kColorArg2)])));
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB, GL_SRC_COLOR);

    const uint32_t alphaOp = states[Index(TTextureStageStateType::kAlphaOp)];
    // A disabled alpha operation must hand on the alpha of the stage before. CombineOp gives a
    // replace for it, and source 0 is switched to GL_PREVIOUS, so kAlphaArg1 has no say.
    const bool alphaPasses = alphaOp == uint32_t(TTextureOp::kDisable);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GLint(CombineOp(alphaOp)));
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA,
        alphaPasses ? GL_PREVIOUS : GLint(CombineSource(states[Index(TTextureStageStateType::kAlphaArg1)])));
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_ALPHA,
        GLint(CombineSource(states[Index(TTextureStageStateType::kAlphaArg2)])));
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_ALPHA, GL_SRC_ALPHA);

    float factor[4];
    UnpackColor(GetRenderState(TRenderStateType::kTextureFactor), factor);
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, factor);
}

} // namespace Velt
