#pragma once

namespace VgProtoBuf {
class Color;
class Material;
} // namespace VgProtoBuf

namespace Velt {

class TColor;
class TMaterial;

// Colours and materials between the engine and the model-file messages. A colour travels
// packed as 0xAARRGGBB (each channel x 255, truncated) and comes back as four floats.
void ColorToProto(const TColor& color, VgProtoBuf::Color* message);
void ColorFromProto(const VgProtoBuf::Color& message, TColor& color);
void MaterialToProto(const TMaterial& material, VgProtoBuf::Material* message);
void MaterialFromProto(const VgProtoBuf::Material& message, TMaterial& material);

} // namespace Velt
