#include "core/graphics/effects/EffectProtoValues.h"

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

VgProtoBuf::BlendMode BlendModeToProto(int32_t mode)
{
    return VgProtoBuf::BlendMode(ToFile(mode, 0, 4, 2));
}

int32_t BlendModeFromProto(VgProtoBuf::BlendMode mode)
{
    return FromFile(mode, 0, 4, 2);
}

VgProtoBuf::CullMode CullModeToProto(int32_t mode)
{
    return VgProtoBuf::CullMode(ToFile(mode, 1, 3, 1));
}

int32_t CullModeFromProto(VgProtoBuf::CullMode mode)
{
    return FromFile(mode, 1, 3, 1);
}

VgProtoBuf::TextureFilter TextureFilterToProto(int32_t filter)
{
    return VgProtoBuf::TextureFilter(ToFile(filter, 0, 1, 2));
}

int32_t TextureFilterFromProto(VgProtoBuf::TextureFilter filter)
{
    return FromFile(filter, 0, 1, 2);
}

VgProtoBuf::TextureAddress TextureAddressToProto(int32_t address)
{
    return VgProtoBuf::TextureAddress(ToFile(address, 0, 2, 2));
}

int32_t TextureAddressFromProto(VgProtoBuf::TextureAddress address)
{
    return FromFile(address, 0, 2, 2);
}

VgProtoBuf::ShadeMode ShadeModeToProto(int32_t mode)
{
    return VgProtoBuf::ShadeMode(ToFile(mode, 1, 2, 1));
}

int32_t ShadeModeFromProto(VgProtoBuf::ShadeMode mode)
{
    return FromFile(mode, 1, 2, 1);
}

} // namespace Velt
