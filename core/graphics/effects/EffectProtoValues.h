#pragma once

#include "core/model/proto/effect.pb.h"

#include <cstdint>

namespace Velt {

// The enumerations of the effect messages store the engine's values shifted, with the first
// value standing for none of them. Writing turns any unlisted engine value into that first
// value; reading turns any unlisted file value into -1.

VgProtoBuf::BlendMode BlendModeToProto(int32_t mode);
int32_t BlendModeFromProto(VgProtoBuf::BlendMode mode);
VgProtoBuf::CullMode CullModeToProto(int32_t mode);
int32_t CullModeFromProto(VgProtoBuf::CullMode mode);
VgProtoBuf::TextureFilter TextureFilterToProto(int32_t filter);
int32_t TextureFilterFromProto(VgProtoBuf::TextureFilter filter);
VgProtoBuf::TextureAddress TextureAddressToProto(int32_t address);
int32_t TextureAddressFromProto(VgProtoBuf::TextureAddress address);
VgProtoBuf::ShadeMode ShadeModeToProto(int32_t mode);
int32_t ShadeModeFromProto(VgProtoBuf::ShadeMode mode);

} // namespace Velt
