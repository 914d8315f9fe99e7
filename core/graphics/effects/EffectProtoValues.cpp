#include "core/graphics/effects/EffectProtoValues.h"

#include "core/graphics/effects/RenderModes.h"

namespace Velt {

namespace {

constexpr int32_t kUnset = 1;
constexpr int32_t kInvalid = -1;

// File value = engine value + shift for engine values first to last; otherwise unset.
int32_t ToFile(int32_t value, int32_t first, int32_t last, int32_t shift)
{
    return value >= first && value <= last ? value + shift : kUnset;
}

int32_t FromFile(int32_t value, int32_t first, int32_t last, int32_t shift)
{
    return value >= first + shift && value <= last + shift ? value - shift : kInvalid;
}

} // namespace

// The file knows the blend modes up to multiply: copy and accumulate-alpha are written as
// unset.
VgProtoBuf::BlendMode BlendModeToProto(int32_t mode)
{
    return VgProtoBuf::BlendMode(ToFile(mode, kBlendAlpha, kBlendMultiply, 2));
}

int32_t BlendModeFromProto(VgProtoBuf::BlendMode mode)
{
    return FromFile(mode, kBlendAlpha, kBlendMultiply, 2);
}

VgProtoBuf::CullMode CullModeToProto(int32_t mode)
{
    return VgProtoBuf::CullMode(ToFile(mode, kCullNone, kCullCounterClockwise, 1));
}

int32_t CullModeFromProto(VgProtoBuf::CullMode mode)
{
    return FromFile(mode, kCullNone, kCullCounterClockwise, 1);
}

VgProtoBuf::TextureFilter TextureFilterToProto(int32_t filter)
{
    return VgProtoBuf::TextureFilter(ToFile(filter, kFilterPoint, kFilterLinear, 2));
}

int32_t TextureFilterFromProto(VgProtoBuf::TextureFilter filter)
{
    return FromFile(filter, kFilterPoint, kFilterLinear, 2);
}

VgProtoBuf::TextureAddress TextureAddressToProto(int32_t address)
{
    return VgProtoBuf::TextureAddress(ToFile(address, kAddressClamp, kAddressMirror, 2));
}

int32_t TextureAddressFromProto(VgProtoBuf::TextureAddress address)
{
    return FromFile(address, kAddressClamp, kAddressMirror, 2);
}

// The file knows flat and Gouraud shading only.
VgProtoBuf::ShadeMode ShadeModeToProto(int32_t mode)
{
    return VgProtoBuf::ShadeMode(ToFile(mode, kShadeFlat, kShadeGouraud, 1));
}

int32_t ShadeModeFromProto(VgProtoBuf::ShadeMode mode)
{
    return FromFile(mode, kShadeFlat, kShadeGouraud, 1);
}

} // namespace Velt
