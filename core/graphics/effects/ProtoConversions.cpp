/*
 * Copies colours and materials field by field between the engine and the messages, with materials
 * built on the colour pair.
 */
#include "core/graphics/effects/ProtoConversions.h"

#include "core/foundation/TColor.h"
#include "core/foundation/TColor32.h"
#include "core/graphics/effects/TMaterial.h"
#include "core/model/proto/material.pb.h"

namespace Velt {

void ColorToProto(const TColor& color, VgProtoBuf::Color* message)
{
    // Packing loses precision: a channel of 0.5 gives 127.5 and is stored as 127, so a colour may
    // not come back equal.
    message->set_argb(TColor32(color).GetValue());
}

void ColorFromProto(const VgProtoBuf::Color& message, TColor& color)
{
    TColor32 packed;
    packed.SetValue(message.argb());
    color.SetFromColor32(packed);
}

void MaterialToProto(const TMaterial& material, VgProtoBuf::Material* message)
{
    ColorToProto(material.ambient, message->mutable_ambient());
    ColorToProto(material.emissive, message->mutable_emissive());
    ColorToProto(material.diffuse, message->mutable_diffuse());
    ColorToProto(material.specular, message->mutable_specular());
    message->set_power(material.power);
}

void MaterialFromProto(const VgProtoBuf::Material& message, TMaterial& material)
{
    // A colour missing from the message reads as protobuf's default instance, so all five fields
    // are assigned either way.
    ColorFromProto(message.ambient(), material.ambient);
    ColorFromProto(message.emissive(), material.emissive);
    ColorFromProto(message.diffuse(), material.diffuse);
    ColorFromProto(message.specular(), material.specular);
    material.power = message.power();
}

} // namespace Velt
