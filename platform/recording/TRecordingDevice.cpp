/*
 * Stands in for a graphics device by writing the calls it gets as lines of text and keeping the
 * state they set, so that both can be read back. A device call first goes through Record, whose
 * result is D3D_OK or a failure planned with FailCall; the method then decides from it whether to
 * change state or create an object. Draws are also copied with their vertices, and while the
 * render target is one whose pixels are kept, clears and draws go on to TRecordingRasterizer.
 * m_recordLock guards the list of lines and the table of planned failures.
 */
#include "platform/recording/TRecordingDevice.h"

#include "platform/recording/TRecordingCubeTexture.h"
#include "platform/recording/TRecordingRasterizer.h"
#include "platform/recording/TRecordingResourceQuery.h"
#include "platform/recording/TRecordingShader.h"
#include "platform/recording/TRecordingSurface.h"
#include "platform/recording/TRecordingTexture.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace Velt {

namespace {

// The attribute lets the compiler check the values against the format: the format is argument 1
// and the values start at argument 2. It stands on a declaration of its own because GCC does not
// take it in this place on a definition.
std::string Text(const char* format, ...) __attribute__((format(printf, 1, 2)));

std::string Text(const char* format, ...)
{
    // vsnprintf cuts a longer text to 255 characters and always ends it with a zero, so an
    // overlong line loses its tail but stays a valid string.
    char buffer[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    return buffer;
}

// Gives null for a state without a name here, which NameOrNumber turns into the number. The switch
// has no default, so a compiler can warn when a new enumerator is left out.
const char* RenderStateName(TRenderStateType state)
{
    switch (state) {
    case TRenderStateType::kZEnable:
        return "ZEnable";
    case TRenderStateType::kFillMode:
        return "FillMode";
    case TRenderStateType::kShadeMode:
        return "ShadeMode";
    case TRenderStateType::kZWriteEnable:
        return "ZWriteEnable";
    case TRenderStateType::kAlphaTestEnable:
        return "AlphaTestEnable";
    case TRenderStateType::kSrcBlend:
        return "SrcBlend";
    case TRenderStateType::kDestBlend:
        return "DestBlend";
    case TRenderStateType::kCullMode:
        return "CullMode";
    case TRenderStateType::kZFunc:
        return "ZFunc";
    case TRenderStateType::kAlphaRef:
        return "AlphaRef";
    case TRenderStateType::kAlphaFunc:
        return "AlphaFunc";
    case TRenderStateType::kAlphaBlendEnable:
        return "AlphaBlendEnable";
    case TRenderStateType::kSpecularEnable:
        return "SpecularEnable";
    case TRenderStateType::kAmbient:
        return "Ambient";
    case TRenderStateType::kLighting:
        return "Lighting";
    case TRenderStateType::kClipping:
        return "Clipping";
    case TRenderStateType::kScissorTestEnable:
        return "ScissorTestEnable";
    case TRenderStateType::kTextureFactor:
        return "TextureFactor";
    case TRenderStateType::kAntialiasedLineEnable:
        return "AntialiasedLineEnable";
    case TRenderStateType::kSeparateAlphaBlendEnable:
        return "SeparateAlphaBlendEnable";
    case TRenderStateType::kSrcBlendAlpha:
        return "SrcBlendAlpha";
    case TRenderStateType::kDestBlendAlpha:
        return "DestBlendAlpha";
    }
    return nullptr;
}

// The value comes in as the raw number given to SetRenderState and may match no enumerator. Null
// then makes RenderStateValueText write the number.
const char* BlendFactorName(uint32_t value)
{
    switch (TBlendFactor(value)) {
    case TBlendFactor::kZero:
        return "Zero";
    case TBlendFactor::kOne:
        return "One";
    case TBlendFactor::kSrcColor:
        return "SrcColor";
    case TBlendFactor::kInvSrcColor:
        return "InvSrcColor";
    case TBlendFactor::kSrcAlpha:
        return "SrcAlpha";
    case TBlendFactor::kInvSrcAlpha:
        return "InvSrcAlpha";
    }
    return nullptr;
}

// Comparisons other than the three listed give null and so appear as numbers in the record.
const char* CompareName(uint32_t value)
{
    switch (TCompareFunc(value)) {
    case TCompareFunc::kAlways:
        return "Always";
    case TCompareFunc::kLessEqual:
        return "LessEqual";
    case TCompareFunc::kGreaterEqual:
        return "GreaterEqual";
    }
    return nullptr;
}

const char* CullName(uint32_t value)
{
    switch (TCullValue(value)) {
    case TCullValue::kNone:
        return "None";
    case TCullValue::kClockwise:
        return "Clockwise";
    case TCullValue::kCounterClockwise:
        return "CounterClockwise";
    }
    return nullptr;
}

const char* ShadeName(uint32_t value)
{
    switch (TShadeValue(value)) {
    case TShadeValue::kFlat:
        return "Flat";
    case TShadeValue::kGouraud:
        return "Gouraud";
    }
    return nullptr;
}

const char* FillName(uint32_t value)
{
    switch (TFillValue(value)) {
    case TFillValue::kSolid:
        return "Solid";
    case TFillValue::kWireframe:
        return "Wireframe";
    }
    return nullptr;
}

// The state decides how the number is read, since the same value means different things for a
// blend factor and a cull mode. States without an enumeration of their own fall to the default and
// are written as decimal numbers.
std::string RenderStateValueText(TRenderStateType state, uint32_t value)
{
    const char* name = nullptr;
    switch (state) {
    case TRenderStateType::kSrcBlend:
    case TRenderStateType::kDestBlend:
    case TRenderStateType::kSrcBlendAlpha:
    case TRenderStateType::kDestBlendAlpha:
        name = BlendFactorName(value);
        break;
    case TRenderStateType::kZFunc:
    case TRenderStateType::kAlphaFunc:
        name = CompareName(value);
        break;
    case TRenderStateType::kCullMode:
        name = CullName(value);
        break;
    case TRenderStateType::kShadeMode:
        name = ShadeName(value);
        break;
    case TRenderStateType::kFillMode:
        name = FillName(value);
        break;
    // Colours return at once in hexadecimal, where the channels can be read: 255 becomes
    // 0x000000FF here, but 255 for kAlphaRef is written as 255.
    case TRenderStateType::kAmbient:
    case TRenderStateType::kTextureFactor:
        return Text("0x%08X", value);
    default:
        break;
    }
    return name != nullptr ? std::string(name) : std::to_string(value);
}

const char* StageStateName(TTextureStageStateType type)
{
    switch (type) {
    case TTextureStageStateType::kColorOp:
        return "ColorOp";
    case TTextureStageStateType::kColorArg1:
        return "ColorArg1";
    case TTextureStageStateType::kColorArg2:
        return "ColorArg2";
    case TTextureStageStateType::kAlphaOp:
        return "AlphaOp";
    case TTextureStageStateType::kAlphaArg1:
        return "AlphaArg1";
    case TTextureStageStateType::kAlphaArg2:
        return "AlphaArg2";
    }
    return nullptr;
}

// Operations and arguments are separate enumerations, so the type must be looked at before the
// value. Any type other than the two operations is read as an argument, and a value without a name
// is written as a number.
std::string StageStateValueText(TTextureStageStateType type, uint32_t value)
{
    const char* name = nullptr;
    if (type == TTextureStageStateType::kColorOp || type == TTextureStageStateType::kAlphaOp) {
        switch (TTextureOp(value)) {
        case TTextureOp::kDisable:
            name = "Disable";
            break;
        case TTextureOp::kSelectArg1:
            name = "SelectArg1";
            break;
        case TTextureOp::kModulate:
            name = "Modulate";
            break;
        }
    } else {
        switch (TTextureArg(value)) {
        case TTextureArg::kCurrent:
            name = "Current";
            break;
        case TTextureArg::kTexture:
            name = "Texture";
            break;
        case TTextureArg::kTextureFactor:
            name = "TextureFactor";
            break;
        case TTextureArg::kDiffuse:
            name = "Diffuse";
            break;
        }
    }
    return name != nullptr ? std::string(name) : std::to_string(value);
}

const char* SamplerStateName(TSamplerStateType type)
{
    switch (type) {
    case TSamplerStateType::kAddressU:
        return "AddressU";
    case TSamplerStateType::kAddressV:
        return "AddressV";
    case TSamplerStateType::kMagFilter:
        return "MagFilter";
    case TSamplerStateType::kMinFilter:
        return "MinFilter";
    case TSamplerStateType::kMipFilter:
        return "MipFilter";
    }
    return nullptr;
}

// The two address types are read as wrap modes and any other type as a filter, since the same
// number has a different name in each enumeration.
std::string SamplerStateValueText(TSamplerStateType type, uint32_t value)
{
    const char* name = nullptr;
    if (type == TSamplerStateType::kAddressU || type == TSamplerStateType::kAddressV) {
        switch (TTextureAddressValue(value)) {
        case TTextureAddressValue::kWrap:
            name = "Wrap";
            break;
        case TTextureAddressValue::kMirror:
            name = "Mirror";
            break;
        case TTextureAddressValue::kClamp:
            name = "Clamp";
            break;
        }
    } else {
        switch (TTextureFilterValue(value)) {
        case TTextureFilterValue::kNone:
            name = "None";
            break;
        case TTextureFilterValue::kPoint:
            name = "Point";
            break;
        case TTextureFilterValue::kLinear:
            name = "Linear";
            break;
        }
    }
    return name != nullptr ? std::string(name) : std::to_string(value);
}

// Gives "?" rather than null for an unknown program, because callers put the result straight into
// a std::string, which must not be built from null.
const char* ProgramName(TShaderProgram program)
{
    switch (program) {
    case TShaderProgram::kToonVertex:
        return "ToonVertex";
    case TShaderProgram::kToonPixel:
        return "ToonPixel";
    }
    return "?";
}

// Keeps the line useful when a name function gave null: the state is then recorded under its
// number.
std::string NameOrNumber(const char* name, uint32_t value)
{
    return name != nullptr ? std::string(name) : std::to_string(value);
}

const char* TransformName(TTransformType type)
{
    switch (type) {
    case TTransformType::kWorld:
        return "World";
    case TTransformType::kView:
        return "View";
    case TTransformType::kProjection:
        return "Projection";
    }
    return "?";
}

// Index into m_transforms, shared by SetTransform and GetTransform. Everything but world and view
// goes to slot 2, so the result stays within 0 to 2.
int TransformSlot(TTransformType type)
{
    return type == TTransformType::kWorld ? 0 : (type == TTransformType::kView ? 1 : 2);
}

const char* LayoutName(TVertexLayout layout)
{
    switch (layout) {
    case TVertexLayout::kPositionNormalTexture:
        return "PositionNormalTexture";
    case TVertexLayout::kPositionColorTexture:
        return "PositionColorTexture";
    case TVertexLayout::kTransformedColorTexture:
        return "TransformedColorTexture";
    }
    return "?";
}

// Takes the plain number of the draw calls, and the numbers must agree with those in
// VerticesOfPrimitives.
const char* PrimitiveName(int32_t type)
{
    switch (type) {
    case 1:
        return "PointList";
    case 2:
        return "LineList";
    case 3:
        return "LineStrip";
    case 4:
        return "TriangleList";
    case 5:
        return "TriangleStrip";
    case 6:
        return "TriangleFan";
    default:
        return "?";
    }
}

const char* LightTypeName(TDeviceLightType type)
{
    switch (type) {
    case TDeviceLightType::kPoint:
        return "Point";
    case TDeviceLightType::kSpot:
        return "Spot";
    case TDeviceLightType::kDirectional:
        return "Directional";
    }
    return "?";
}

// Packs two numbers into one map key. Keys stay distinct as long as the type is below 64: unit 1
// with type 5 gives 69, which unit 0 could reach only with type 69.
uint32_t StateKey(uint32_t unit, uint32_t type)
{
    return unit * 64 + type;
}

// Vertices that a plain draw of primitiveCount primitives reads.
uint32_t VerticesOfPrimitives(int32_t type, uint32_t primitiveCount)
{
    // Lists need separate vertices for each primitive, while strips and fans share them: 4
    // triangles take 12 vertices as a list but 6 as a strip or fan, and 4 lines take 8 as a list
    // but 5 as a strip. Indexed draws use the same result as their number of indices.
    switch (type) {
    case 2:
        return primitiveCount * 2;
    case 3:
        return primitiveCount + 1;
    case 4:
        return primitiveCount * 3;
    case 5:
    case 6:
        return primitiveCount + 2;
    default:
        return primitiveCount;
    }
}

} // namespace

// Goes through SetBackBufferSize so that the back buffer, the depth surface and the viewport exist
// before the first device call.
TRecordingDevice::TRecordingDevice()
{
    SetBackBufferSize(800, 600);
}

TRecordingDevice::~TRecordingDevice() = default;

// Hands the lines over by a swap, so the caller owns them and the next call starts a fresh list
// without copying. The copied draws stay; ClearRecord is what drops them.
std::vector<std::string> TRecordingDevice::TakeCalls()
{
    std::vector<std::string> calls;
    std::lock_guard<std::mutex> lock(m_recordLock);
    calls.swap(m_calls);
    return calls;
}

// Copies the matching lines in the order they were recorded and leaves the record as it is. The
// prefix is plain text: "SetTexture" also finds SetTextureStageState lines, while "SetTexture("
// finds only the bindings. An empty prefix matches every line.
std::vector<std::string> TRecordingDevice::CallsStartingWith(const std::string& prefix) const
{
    std::vector<std::string> matching;
    std::lock_guard<std::mutex> lock(m_recordLock);
    for (const std::string& call : m_calls) {
        if (call.compare(0, prefix.size(), prefix) == 0) {
            matching.push_back(call);
        }
    }
    return matching;
}

// Empties the lines and the draws only. Device state, planned failures, object numbers and the
// count of draw calls carry on.
void TRecordingDevice::ClearRecord()
{
    std::lock_guard<std::mutex> lock(m_recordLock);
    m_calls.clear();
    m_draws.clear();
}

// Null means that there is no adapter, which GetAdapterDescription reports as null again. The
// separate flag keeps that apart from an adapter with an empty description.
void TRecordingDevice::SetAdapterDescription(const char* description)
{
    m_hasAdapter = description != nullptr;
    m_adapterDescription = description != nullptr ? description : "";
}

// Overrides the general rule of CheckTextureFormat for exactly this pair of format and usage; the
// same format with another usage is not affected.
void TRecordingDevice::SetFormatSupported(TDeviceFormat format, uint32_t usage, bool supported)
{
    m_formatSupport[{uint32_t(format), usage}] = supported;
}

// The operation must be spelled as the method passes it to Record, such as "CreateTexture",
// without arguments. A second plan for the same operation replaces the first, including what was
// left of its count.
void TRecordingDevice::FailCall(const std::string& operation, HRESULT result, int times)
{
    std::lock_guard<std::mutex> lock(m_recordLock);
    m_failures[operation] = TFailure{result, times};
}

// Replaces the back buffer and the depth surface and binds both, so a target set earlier is no
// longer current afterwards. The viewport is reset to cover the new size.
void TRecordingDevice::SetBackBufferSize(uint32_t width, uint32_t height)
{
    TSurfaceDesc desc;
    desc.format = TDeviceFormat::kX8R8G8B8;
    desc.usage = kUsageRenderTarget;
    desc.width = width;
    desc.height = height;
    m_backBuffer = std::make_shared<TRecordingSurface>(desc);
    m_renderTarget = m_backBuffer;
    // m_keptTarget is a plain pointer that relies on m_renderTarget for the lifetime of its
    // surface, so it must change whenever m_renderTarget does. Null means that clears and draws
    // are recorded but touch no pixels, which is the case for the back buffer.
    m_keptTarget = nullptr;
    desc.format = TDeviceFormat::kD16;
    desc.usage = kUsageDepthStencil;
    m_depthStencil = std::make_shared<TRecordingSurface>(desc);
    m_viewport = TDeviceViewport();
    m_viewport.width = width;
    m_viewport.height = height;
}

// Until this has been called, CreateResourceQuery answers D3DERR_NOTAVAILABLE. The numbers are
// handed to queries when they are created, so they have to be offered before that.
void TRecordingDevice::OfferResourceStats(const TDeviceResourceStats& textures, int pendingAnswers)
{
    m_offersResourceStats = true;
    m_resourceStats = textures;
    m_pendingResourceAnswers = pendingAnswers;
}

// The form for calls without arguments: the empty text makes RecordLine write the bare name
// without parentheses.
HRESULT TRecordingDevice::Record(const char* operation)
{
    return RecordLine(operation, std::string());
}

// Writes the line and then decides the result of the call. The line comes first, so a call that is
// made to fail is still seen in the record. Planned failures work even while m_recordLines is off.
HRESULT TRecordingDevice::RecordLine(const char* operation, const std::string& arguments)
{
    std::lock_guard<std::mutex> lock(m_recordLock);
    if (m_recordLines) {
        m_calls.push_back(
            arguments.empty() ? std::string(operation) : std::string(operation) + "(" + arguments + ")");
    }
    if (m_failures.empty()) {
        return D3D_OK; // no search, which would make a string of the name
    }
    auto failure = m_failures.find(operation);
    if (failure == m_failures.end()) {
        return D3D_OK;
    }
    const HRESULT result = failure->second.result;
    // Counts the planned failures down. After FailCall("Clear", result, 2) the first Clear leaves
    // 1, the second reaches 0 and removes the entry, and the third gets D3D_OK. Removing used
    // entries also brings back the quick exit above for an empty table.
    if (--failure->second.remaining <= 0) {
        m_failures.erase(failure);
    }
    return result;
}

// Finds the kind of texture by its dynamic type, since the interface pointer does not show it.
// Textures and cube textures count separately, so tex1 and cube1 can both exist; a texture of
// neither class is written as "foreign".
std::string TRecordingDevice::NameOf(const TDeviceBaseTexture* texture) const
{
    if (texture == nullptr) {
        return "null";
    }
    if (const auto* recording = dynamic_cast<const TRecordingTexture*>(texture)) {
        return "tex" + std::to_string(recording->GetNumber());
    }
    if (const auto* cube = dynamic_cast<const TRecordingCubeTexture*>(texture)) {
        return "cube" + std::to_string(cube->GetNumber());
    }
    return "foreign";
}

// Looks surfaces up by address. Numbers are given by CreateDepthStencilSurface and
// CreateOffscreenPlainSurface; a surface without one, such as a level of a texture, is written as
// "texsurface".
std::string TRecordingDevice::NameOf(const TDeviceSurface* surface) const
{
    if (surface == nullptr) {
        return "null";
    }
    if (surface == m_backBuffer.get()) {
        return "backbuffer";
    }
    auto found = m_surfaceNumbers.find(surface);
    return found != m_surfaceNumbers.end() ? "surf" + std::to_string(found->second) : "texsurface";
}

// A state that was never set reads as 0, not as the default a Direct3D device would have, so the
// result does not tell unset from set to 0. The stage and sampler getters below work the same way.
uint32_t TRecordingDevice::GetRenderState(TRenderStateType state) const
{
    auto found = m_renderStates.find(uint32_t(state));
    return found != m_renderStates.end() ? found->second : 0;
}

uint32_t TRecordingDevice::GetTextureStageState(uint32_t stage, TTextureStageStateType type) const
{
    auto found = m_stageStates.find(StateKey(stage, uint32_t(type)));
    return found != m_stageStates.end() ? found->second : 0;
}

uint32_t TRecordingDevice::GetSamplerState(uint32_t sampler, TSamplerStateType type) const
{
    auto found = m_samplerStates.find(StateKey(sampler, uint32_t(type)));
    return found != m_samplerStates.end() ? found->second : 0;
}

// The device holds plain pointers and no ownership, so a texture must live for as long as it is
// bound. Stages from 8 on give null.
TDeviceBaseTexture* TRecordingDevice::GetBoundTexture(uint32_t stage) const
{
    return stage < 8 ? m_stageTextures[stage] : nullptr;
}

// The flag decides, not the stored program, because m_vertexProgram keeps its last value after the
// shader is unbound. The pointer leads into the device and shows another program once one is set.
const TShaderProgram* TRecordingDevice::GetVertexShaderProgram() const
{
    return m_hasVertexProgram ? &m_vertexProgram : nullptr;
}

const TShaderProgram* TRecordingDevice::GetPixelShaderProgram() const
{
    return m_hasPixelProgram ? &m_pixelProgram : nullptr;
}

// Registers beyond the last give a default TVec4 instead of reading past the array.
TVec4 TRecordingDevice::GetVertexShaderConstant(uint32_t index) const
{
    return index < kVertexShaderConstantCount ? m_vertexConstants[index] : TVec4();
}

TVec4 TRecordingDevice::GetPixelShaderConstant(uint32_t index) const
{
    return index < kPixelShaderConstantCount ? m_pixelConstants[index] : TVec4();
}

// Null for an index that was never set. The pointer leads into the device's own table, so a later
// SetLight for the same index changes what it shows.
const TDeviceLight* TRecordingDevice::GetLight(uint32_t index) const
{
    auto found = m_lights.find(index);
    return found != m_lights.end() ? &found->second : nullptr;
}

// A light that was never switched on or off counts as off, whether or not SetLight has described
// it.
bool TRecordingDevice::IsLightEnabled(uint32_t index) const
{
    auto found = m_lightEnabled.find(index);
    return found != m_lightEnabled.end() && found->second;
}

void TRecordingDevice::GetCaps(TDeviceCaps& caps) const
{
    caps = m_caps;
}

const char* TRecordingDevice::GetAdapterDescription() const
{
    return m_hasAdapter ? m_adapterDescription.c_str() : nullptr;
}

// An answer given with SetFormatSupported for this exact pair comes first. Without one, every
// format but the unknown one and the two depth formats is supported, so kD16 needs an explicit
// entry whatever the usage.
bool TRecordingDevice::CheckTextureFormat(TDeviceFormat format, uint32_t usage) const
{
    auto found = m_formatSupport.find({uint32_t(format), usage});
    return found != m_formatSupport.end()
        ? found->second
        : format != TDeviceFormat::kUnknown && format != TDeviceFormat::kD16 && format != TDeviceFormat::kD32;
}

// The call is recorded even when the device is lost. The lost state then overrides the result from
// Record, and a planned failure is used up all the same.
HRESULT TRecordingDevice::BeginScene()
{
    const HRESULT result = Record("BeginScene");
    return m_lost ? D3DERR_DEVICELOST : result;
}

HRESULT TRecordingDevice::EndScene()
{
    return Record("EndScene");
}

HRESULT TRecordingDevice::Clear(uint32_t flags, uint32_t color, float z, uint32_t stencil)
{
    const HRESULT result = Record(
        "Clear", [&] { return Text("flags %u, 0x%08X, %g, %u", flags, color, double(z), stencil); });
    // Only the colour part of a clear reaches pixels; depth and stencil values appear in the
    // recorded line and nowhere else.
    if (m_keptTarget != nullptr && (flags & kClearTarget) != 0 && Succeeded(result)) {
        TRecordingRasterizer(*this, *m_keptTarget).Clear(color);
    }
    return result;
}

HRESULT TRecordingDevice::SetRenderState(TRenderStateType state, uint32_t value)
{
    const HRESULT result = Record("SetRenderState", [&] {
        return std::string(NameOrNumber(RenderStateName(state), uint32_t(state)) + ", "
            + RenderStateValueText(state, value));
    });
    // Stored whatever the result is, so a planned failure changes what the caller is told but not
    // the value read back. Stage states, sampler states, the scissor rectangle, the material and
    // the bound textures are handled alike.
    m_renderStates[uint32_t(state)] = value;
    return result;
}

HRESULT TRecordingDevice::SetTextureStageState(uint32_t stage, TTextureStageStateType type, uint32_t value)
{
    const HRESULT result = Record("SetTextureStageState", [&] {
        return std::string(std::to_string(stage) + ", " + NameOrNumber(StageStateName(type), uint32_t(type))
            + ", " + StageStateValueText(type, value));
    });
    m_stageStates[StateKey(stage, uint32_t(type))] = value;
    return result;
}

HRESULT TRecordingDevice::SetSamplerState(uint32_t sampler, TSamplerStateType type, uint32_t value)
{
    const HRESULT result = Record("SetSamplerState", [&] {
        return std::string(std::to_string(sampler) + ", "
            + NameOrNumber(SamplerStateName(type), uint32_t(type)) + ", "
            + SamplerStateValueText(type, value));
    });
    m_samplerStates[StateKey(sampler, uint32_t(type))] = value;
    return result;
}

// The line names only the kind of transform, so the matrix itself has to be checked through
// GetTransform.
HRESULT TRecordingDevice::SetTransform(TTransformType type, const TMat4& matrix)
{
    const HRESULT result = Record("SetTransform", [&] { return std::string(TransformName(type)); });
    // Transforms change only on success, as do viewports, lights, shaders and shader constants:
    // after a planned failure the old value is still there.
    if (Succeeded(result)) {
        m_transforms[TransformSlot(type)] = matrix;
    }
    return result;
}

HRESULT TRecordingDevice::GetTransform(TTransformType type, TMat4& matrix) const
{
    matrix = m_transforms[TransformSlot(type)];
    return D3D_OK;
}

HRESULT TRecordingDevice::SetViewport(const TDeviceViewport& viewport)
{
    const HRESULT result = Record("SetViewport", [&] {
        return Text("%u, %u, %u, %u, %g, %g", viewport.x, viewport.y, viewport.width, viewport.height,
            double(viewport.minZ), double(viewport.maxZ));
    });
    if (Succeeded(result)) {
        m_viewport = viewport;
    }
    return result;
}

HRESULT TRecordingDevice::GetViewport(TDeviceViewport& viewport) const
{
    viewport = m_viewport;
    return D3D_OK;
}

HRESULT TRecordingDevice::SetScissorRect(const TRect& rect)
{
    const HRESULT result = Record("SetScissorRect",
        [&] { return Text("%d, %d, %d, %d", rect.left, rect.top, rect.right, rect.bottom); });
    m_scissor = rect;
    return result;
}

HRESULT TRecordingDevice::SetLight(uint32_t index, const TDeviceLight& light)
{
    // The line holds only the index and the type of the light; the other values can be read
    // through GetLight.
    const HRESULT result = Record(
        "SetLight", [&] { return std::string(std::to_string(index) + ", " + LightTypeName(light.type)); });
    if (Succeeded(result)) {
        m_lights[index] = light;
    }
    return result;
}

HRESULT TRecordingDevice::LightEnable(uint32_t index, bool enable)
{
    const HRESULT result = Record("LightEnable", [&] { return Text("%u, %d", index, enable ? 1 : 0); });
    if (Succeeded(result)) {
        m_lightEnabled[index] = enable;
    }
    return result;
}

HRESULT TRecordingDevice::SetMaterial(const TMaterial& material)
{
    const HRESULT result = Record("SetMaterial");
    m_material = material;
    return result;
}

HRESULT TRecordingDevice::SetTexture(uint32_t stage, TDeviceBaseTexture* texture)
{
    const HRESULT result
        = Record("SetTexture", [&] { return std::string(std::to_string(stage) + ", " + NameOf(texture)); });
    // Any stage is recorded, but only stages 0 to 7 have a slot. The check keeps a larger number
    // from writing past the array.
    if (stage < 8) {
        m_stageTextures[stage] = texture;
    }
    return result;
}

HRESULT TRecordingDevice::SetVertexShader(TDeviceShader* shader)
{
    const HRESULT result = Record("SetVertexShader",
        [&] { return std::string(shader == nullptr ? "null" : ProgramName(shader->GetProgram())); });
    if (Succeeded(result)) {
        m_hasVertexProgram = shader != nullptr;
        // Unbinding leaves the last program in place and clears only the flag, which is what
        // GetVertexShaderProgram and DrawIntoKeptTarget look at.
        m_vertexProgram = shader != nullptr ? shader->GetProgram() : m_vertexProgram;
    }
    return result;
}

HRESULT TRecordingDevice::SetPixelShader(TDeviceShader* shader)
{
    const HRESULT result = Record("SetPixelShader",
        [&] { return std::string(shader == nullptr ? "null" : ProgramName(shader->GetProgram())); });
    if (Succeeded(result)) {
        m_hasPixelProgram = shader != nullptr;
        m_pixelProgram = shader != nullptr ? shader->GetProgram() : m_pixelProgram;
    }
    return result;
}

HRESULT TRecordingDevice::SetVertexShaderConstantF(
    uint32_t startRegister, const float* data, uint32_t vector4Count)
{
    return SetShaderConstants("SetVertexShaderConstantF", m_vertexConstants, kVertexShaderConstantCount,
        startRegister, data, vector4Count);
}

HRESULT TRecordingDevice::SetPixelShaderConstantF(
    uint32_t startRegister, const float* data, uint32_t vector4Count)
{
    return SetShaderConstants("SetPixelShaderConstantF", m_pixelConstants, kPixelShaderConstantCount,
        startRegister, data, vector4Count);
}

// Shared by the vertex and pixel forms, which differ in the name, the array and its size. The call
// is recorded before its range is checked, so a refused call shows up too and uses up a planned
// failure.
HRESULT TRecordingDevice::SetShaderConstants(const char* operation, TVec4* registers, uint32_t registerCount,
    uint32_t startRegister, const float* data, uint32_t vector4Count)
{
    const HRESULT result = Record(operation, [&] { return Text("%u, %u", startRegister, vector4Count); });
    // The count is compared with what is left after startRegister, because a sum could wrap: start
    // 4 with count 0xFFFFFFFF adds up to 3 and would pass. Checking startRegister first keeps the
    // subtraction from going below zero.
    if (data == nullptr || startRegister > registerCount || vector4Count > registerCount - startRegister) {
        return D3DERR_INVALIDCALL;
    }
    if (Succeeded(result)) {
        for (uint32_t i = 0; i < vector4Count; ++i) {
            // Four floats fill one register, so with start 10 the values data[8] to data[11] go to
            // register 12.
            const float* value = data + std::size_t(i) * 4;
            registers[startRegister + i] = TVec4(value[0], value[1], value[2], value[3]);
        }
    }
    return result;
}

// The layout is remembered because draw calls do not carry it; RecordDraw copies it into each draw
// it keeps.
HRESULT TRecordingDevice::SetVertexLayout(TVertexLayout layout)
{
    m_layout = layout;
    return Record("SetVertexLayout", [&] { return std::string(LayoutName(layout)); });
}

// Completes a draw with the state in force at this moment, so later changes do not alter it. The
// count goes up for every draw, but the copy is made only while lines are recorded, which keeps
// long runs from piling up vertex data.
void TRecordingDevice::RecordDraw(TDraw&& draw, const void* vertices, uint32_t vertexBytes)
{
    ++m_drawCallCount;
    if (!m_recordLines) {
        return;
    }
    draw.layout = m_layout;
    const auto* texture = dynamic_cast<const TRecordingTexture*>(m_stageTextures[0]);
    // Stage 0 alone is noted. No texture, a cube texture or one of another class gives 0.
    draw.textureNumber = texture != nullptr ? texture->GetNumber() : 0;
    if (vertices != nullptr) {
        // The bytes are copied because the vertices belong to the caller, who may reuse the memory
        // once the draw call returns.
        const auto* bytes = static_cast<const uint8_t*>(vertices);
        draw.vertices.assign(bytes, bytes + vertexBytes);
    }
    m_draws.push_back(std::move(draw));
}

// The draw is kept even when the call is made to fail; only drawing into pixels depends on the
// result.
HRESULT TRecordingDevice::DrawPrimitiveUp(
    int32_t primitiveType, uint32_t primitiveCount, const void* vertices, uint32_t stride)
{
    const HRESULT result = Record("DrawPrimitiveUp",
        [&] { return Text("%s, %u, stride %u", PrimitiveName(primitiveType), primitiveCount, stride); });
    TDraw draw;
    draw.primitiveType = primitiveType;
    draw.primitiveCount = primitiveCount;
    draw.vertexCount = VerticesOfPrimitives(primitiveType, primitiveCount);
    draw.stride = stride;
    const uint32_t vertexCount = draw.vertexCount;
    // The call passes no vertex count, so the size follows from the primitives: 2 triangles as a
    // list with a stride of 24 read 6 vertices, or 144 bytes. The caller's memory must hold that
    // many.
    RecordDraw(std::move(draw), vertices, vertexCount * stride);
    if (m_keptTarget != nullptr && Succeeded(result)) {
        DrawIntoKeptTarget(primitiveType, primitiveCount, vertices, vertexCount, stride, nullptr);
    }
    return result;
}

// Both callers check that m_keptTarget is not null, and it must not be null here. Plain draws pass
// null indices. The rasterizer is made anew for each draw and gets the device itself, through
// which it can read the current state.
void TRecordingDevice::DrawIntoKeptTarget(int32_t primitiveType, uint32_t primitiveCount,
    const void* vertices, uint32_t vertexCount, uint32_t stride, const uint16_t* indices)
{
    // The programs' draws (the toon meshes) are left out: no 2D draw uses a program.
    if (!m_hasVertexProgram && !m_hasPixelProgram) {
        TRecordingRasterizer(*this, *m_keptTarget)
            .DrawPrimitives(primitiveType, primitiveCount, vertices, vertexCount, stride, indices);
    }
}

HRESULT TRecordingDevice::DrawIndexedPrimitiveUp(int32_t primitiveType, uint32_t minVertexIndex,
    uint32_t vertexCount, uint32_t primitiveCount, const uint16_t* indices, const void* vertices,
    uint32_t stride)
{
    const HRESULT result = Record("DrawIndexedPrimitiveUp", [&] {
        return Text("%s, min %u, vertices %u, %u, stride %u", PrimitiveName(primitiveType), minVertexIndex,
            vertexCount, primitiveCount, stride);
    });
    TDraw draw;
    draw.primitiveType = primitiveType;
    draw.primitiveCount = primitiveCount;
    draw.vertexCount = vertexCount;
    draw.stride = stride;
    draw.indexed = true;
    if (indices != nullptr && m_recordLines) {
        // Each index takes the place of one vertex of a plain draw, so the same rule gives their
        // number: 2 triangles as a list need 6 indices, even if they use only 4 vertices.
        const uint32_t indexCount = VerticesOfPrimitives(primitiveType, primitiveCount);
        draw.indices.assign(indices, indices + indexCount);
    }
    RecordDraw(std::move(draw), vertices, vertexCount * stride);
    if (m_keptTarget != nullptr && indices != nullptr && Succeeded(result)) {
        // Indices count from the start of the vertex array, not from minVertexIndex, so the
        // rasterizer needs the end of the range: a minimum of 4 with 6 vertices allows indices 4
        // to 9 and makes 10 vertices.
        DrawIntoKeptTarget(
            primitiveType, primitiveCount, vertices, minVertexIndex + vertexCount, stride, indices);
    }
    return result;
}

HRESULT TRecordingDevice::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
    TDeviceFormat format, TDevicePool pool, std::shared_ptr<TDeviceTexture>& texture)
{
    // The number is read before the call is recorded, so that the line can name the texture, but
    // it moves on only after success. A failed creation therefore leaves its number to the next
    // texture, and the caller's pointer stays as it was.
    const int number = m_nextTextureNumber;
    const HRESULT result = Record("CreateTexture", [&] {
        return Text("tex%d, %ux%u, levels %u, usage %u, format %u, pool %u", number, width, height, levels,
            usage, uint32_t(format), uint32_t(pool));
    });
    if (!Succeeded(result)) {
        return result;
    }
    ++m_nextTextureNumber;
    TSurfaceDesc desc;
    desc.format = format;
    desc.usage = usage;
    desc.pool = pool;
    desc.width = width;
    desc.height = height;
    texture = std::make_shared<TRecordingTexture>(number, desc, levels);
    return result;
}

HRESULT TRecordingDevice::CreateCubeTexture(uint32_t edgeLength, uint32_t levels, uint32_t usage,
    TDeviceFormat format, TDevicePool pool, std::shared_ptr<TDeviceCubeTexture>& texture)
{
    const int number = m_nextCubeNumber;
    const HRESULT result = Record("CreateCubeTexture", [&] {
        return Text("cube%d, %u, levels %u, usage %u, format %u, pool %u", number, edgeLength, levels, usage,
            uint32_t(format), uint32_t(pool));
    });
    if (!Succeeded(result)) {
        return result;
    }
    // An edge of 0 is refused after the call was recorded and before a number is used up. A level
    // count of 0 is allowed and makes TRecordingCubeTexture build the full chain down to 1.
    if (edgeLength == 0) {
        return D3DERR_INVALIDCALL;
    }
    ++m_nextCubeNumber;
    TSurfaceDesc desc;
    desc.format = format;
    desc.usage = usage;
    desc.pool = pool;
    desc.width = edgeLength;
    desc.height = edgeLength;
    texture = std::make_shared<TRecordingCubeTexture>(number, desc, levels);
    return result;
}

HRESULT TRecordingDevice::CreateVertexShader(TShaderProgram program, std::shared_ptr<TDeviceShader>& shader)
{
    return CreateShader("CreateVertexShader", program, true, shader);
}

HRESULT TRecordingDevice::CreatePixelShader(TShaderProgram program, std::shared_ptr<TDeviceShader>& shader)
{
    return CreateShader("CreatePixelShader", program, false, shader);
}

HRESULT TRecordingDevice::CreateShader(
    const char* operation, TShaderProgram program, bool vertex, std::shared_ptr<TDeviceShader>& shader)
{
    const HRESULT result = Record(operation, [&] { return std::string(ProgramName(program)); });
    if (!Succeeded(result)) {
        return result;
    }
    // A program fits only one kind of shader. kToonVertex is the vertex program and any other
    // counts as a pixel program, so asking for the wrong kind gives D3DERR_INVALIDCALL and leaves
    // shader unchanged.
    const bool isVertexProgram = program == TShaderProgram::kToonVertex;
    if (isVertexProgram != vertex) {
        return D3DERR_INVALIDCALL;
    }
    shader = std::make_shared<TRecordingShader>(program);
    return result;
}

HRESULT TRecordingDevice::CreateDepthStencilSurface(uint32_t width, uint32_t height, TDeviceFormat format,
    bool discard, std::shared_ptr<TDeviceSurface>& surface)
{
    // Depth surfaces and offscreen surfaces draw from the same counter, so a surf number is not
    // given to one of each kind.
    const int number = m_nextSurfaceNumber;
    const HRESULT result = Record("CreateDepthStencilSurface", [&] {
        return Text(
            "surf%d, %ux%u, format %u, discard %d", number, width, height, uint32_t(format), discard ? 1 : 0);
    });
    if (!Succeeded(result)) {
        return result;
    }
    ++m_nextSurfaceNumber;
    TSurfaceDesc desc;
    desc.format = format;
    desc.usage = kUsageDepthStencil;
    desc.width = width;
    desc.height = height;
    surface = std::make_shared<TRecordingSurface>(desc);
    // Entering the address here is what lets NameOf write this surface as surf with its number in
    // later calls.
    m_surfaceNumbers[surface.get()] = number;
    return result;
}

HRESULT TRecordingDevice::CreateOffscreenPlainSurface(uint32_t width, uint32_t height, TDeviceFormat format,
    TDevicePool pool, std::shared_ptr<TDeviceSurface>& surface)
{
    const int number = m_nextSurfaceNumber;
    const HRESULT result = Record("CreateOffscreenPlainSurface", [&] {
        return Text(
            "surf%d, %ux%u, format %u, pool %u", number, width, height, uint32_t(format), uint32_t(pool));
    });
    if (!Succeeded(result)) {
        return result;
    }
    ++m_nextSurfaceNumber;
    TSurfaceDesc desc;
    desc.format = format;
    desc.pool = pool;
    desc.width = width;
    desc.height = height;
    // The surface is created from the description alone; its number lives in the table below,
    // whereas textures carry theirs themselves.
    surface = std::make_shared<TRecordingSurface>(desc);
    m_surfaceNumbers[surface.get()] = number;
    return result;
}

HRESULT TRecordingDevice::GetRenderTarget(uint32_t index, std::shared_ptr<TDeviceSurface>& surface)
{
    const HRESULT result = Record("GetRenderTarget", [&] { return std::string(std::to_string(index)); });
    if (Succeeded(result)) {
        // Only target 0 is kept. Another index succeeds and gives null.
        surface = index == 0 ? m_renderTarget : nullptr;
    }
    return result;
}

HRESULT TRecordingDevice::SetRenderTarget(uint32_t index, const std::shared_ptr<TDeviceSurface>& surface)
{
    const HRESULT result = Record(
        "SetRenderTarget", [&] { return std::string(std::to_string(index) + ", " + NameOf(surface.get())); });
    // Another index or a null surface is recorded and returns the result, but changes nothing: the
    // current target and viewport stay.
    if (Succeeded(result) && index == 0 && surface != nullptr) {
        m_renderTarget = surface;
        auto* recording = dynamic_cast<TRecordingSurface*>(surface.get());
        // The pointer is set only for a recording surface that is not the back buffer and that the
        // rasterizer can keep pixels for. Otherwise it becomes null, so draws to the new target
        // cannot end up in the previous one.
        m_keptTarget = recording != nullptr && recording != m_backBuffer.get()
                && TRecordingRasterizer::KeepsPixelsOf(*recording)
            ? recording
            : nullptr;
        TSurfaceDesc desc;
        surface->GetDesc(desc);
        // Setting a target resets the viewport to its full size, as Direct3D 9 does. A caller who
        // wants a smaller viewport must set it after the target.
        m_viewport = TDeviceViewport();
        m_viewport.width = desc.width;
        m_viewport.height = desc.height;
    }
    return result;
}

HRESULT TRecordingDevice::GetDepthStencilSurface(std::shared_ptr<TDeviceSurface>& surface)
{
    const HRESULT result = Record("GetDepthStencilSurface");
    if (Succeeded(result)) {
        surface = m_depthStencil;
    }
    return result;
}

HRESULT TRecordingDevice::SetDepthStencilSurface(const std::shared_ptr<TDeviceSurface>& surface)
{
    const HRESULT result
        = Record("SetDepthStencilSurface", [&] { return std::string(NameOf(surface.get())); });
    if (Succeeded(result)) {
        // Null is accepted and leaves the device without a depth surface; GetDepthStencilSurface
        // then hands out null with a success result.
        m_depthStencil = surface;
    }
    return result;
}

HRESULT TRecordingDevice::GetBackBuffer(std::shared_ptr<TDeviceSurface>& surface)
{
    const HRESULT result = Record("GetBackBuffer");
    if (Succeeded(result)) {
        surface = m_backBuffer;
    }
    return result;
}

HRESULT TRecordingDevice::GetRenderTargetData(TDeviceSurface& renderTarget, TDeviceSurface& destination)
{
    const HRESULT result = Record("GetRenderTargetData",
        [&] { return std::string(NameOf(&renderTarget) + ", " + NameOf(&destination)); });
    if (!Succeeded(result)) {
        return result;
    }
    auto* from = dynamic_cast<TRecordingSurface*>(&renderTarget);
    auto* to = dynamic_cast<TRecordingSurface*>(&destination);
    // Both surfaces must be recording ones with the same number of bytes. Width, height and format
    // are not compared, so the copy below carries the bytes over unconverted.
    if (from == nullptr || to == nullptr || from->GetBytes().size() != to->GetBytes().size()) {
        return D3DERR_INVALIDCALL;
    }
    to->GetBytes() = from->GetBytes();
    return result;
}

HRESULT TRecordingDevice::CreateResourceQuery(std::shared_ptr<TDeviceResourceQuery>& query)
{
    // Cleared first, so the caller holds no older query after any failure.
    query.reset();
    HRESULT result = Record("CreateResourceQuery");
    // A planned failure keeps its own code; the missing offer is reported only when the call would
    // otherwise succeed.
    if (Succeeded(result) && !m_offersResourceStats) {
        result = D3DERR_NOTAVAILABLE;
    }
    if (Succeeded(result)) {
        auto made = std::make_shared<TRecordingResourceQuery>(m_resourceStats, m_pendingResourceAnswers);
        // The device remembers the query made last, besides handing it to the caller.
        m_resourceQuery = made;
        query = made;
    }
    return result;
}

HRESULT TRecordingDevice::SetCursorProperties(int32_t hotX, int32_t hotY, TDeviceSurface& image)
{
    return Record("SetCursorProperties", [&] { return Text("%d, %d, ", hotX, hotY) + NameOf(&image); });
}

void TRecordingDevice::SetCursorPosition(int32_t x, int32_t y)
{
    // The method returns nothing, so the result is dropped; a failure planned for this call is
    // used up without the caller seeing it.
    Record("SetCursorPosition", [&] { return Text("%d, %d", x, y); });
}

} // namespace Velt
