#pragma once

namespace Velt {

// The built-in default font: a complete ".mvec" image (DejaVu Sans, made by the font
// converter at build time) in read-only data. The font cache copies it when
// "fonts/default.mvec" cannot be opened or the name "__DEFAULT" is asked for.
extern const unsigned char kBuiltInFontImage[];
extern const unsigned int kBuiltInFontImageSize;

} // namespace Velt
