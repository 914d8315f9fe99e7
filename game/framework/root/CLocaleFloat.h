#pragma once

#include "core/foundation/TString.h"

// Float texts that read the same on every machine: the decimal point is always '.', whatever
// locale the process runs in. Main thread only (they consult the process locale).

// The value as printf's "%g" writes it in the "C" locale: six significant digits, plain or
// exponent notation, no trailing zeros (12.5 gives "12.5", 0 gives "0").
Velt::TString FormatFloatInCLocale(float value);
// The decimal number at the start of the text as atof reads it in the "C" locale, held to
// the float range; 0 when the text does not begin with a number. A locale's own decimal
// mark ends the number like any other character that does not fit.
float ReadFloatInCLocale(const Velt::TString& text);
