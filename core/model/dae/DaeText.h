#pragma once

#include "core/foundation/TColor.h"
#include "core/foundation/TMat4.h"
#include "core/foundation/TString.h"

#include <string>
#include <vector>

class TiXmlElement;

namespace Velt {

// The values of number texts that are not wholly numbers, such as "0,5" written with a
// decimal comma: how many, the first one as written and where it stands (filled by the
// caller). Such a value reads as strtod reads it (0 for "0,5", 1 for "1,5"), which is
// seldom what the file meant.
struct TDaeNonNumbers {
    int count = 0;
    std::string first;
    std::string place;

    void Note(const char* start, const char* end);
    // Sets the place when the first value was noted since count was countBefore.
    void PlaceFirst(int countBefore, const std::string& where);
};

// Readers of the number and word texts of a COLLADA document. Values are separated by
// any white space (spaces, tabs, line breaks). A value that does not parse as a number
// reads as 0; a null text reads as empty. None of them reads outside its text.

// Exactly count floats; values the text lacks are 0. The values that are not wholly numbers
// are noted in nonNumbers when it is given.
bool ParseFloatArrayText(
    std::vector<float>& values, const char* text, int count, TDaeNonNumbers* nonNumbers = nullptr);
// Exactly count ints; extra values are dropped, missing ones are 0.
bool ParseIntArrayText(std::vector<int>& values, const char* text, int count);
// Every int of the text.
bool ParseIntListText(std::vector<int>& values, const char* text);
// Exactly count words; false when the text holds fewer (the missing words stay empty).
bool ParseNameArrayText(std::vector<TString>& words, const char* text, int count);
// 16 values row by row (value k is m[k / 4][k % 4]; missing values 0); the translation
// column (m[0][3], m[1][3], m[2][3]) is multiplied by unitScale. Values that are not wholly
// numbers are noted as by ParseFloatArrayText.
void ParseMatrixText(TMat4& m, const char* text, float unitScale, TDaeNonNumbers* nonNumbers = nullptr);

// The "color" child's four numbers (red, green, blue, alpha); 0 for every number the
// element, its child or its text lacks.
void ReadColorParam(TColor& color, const TiXmlElement* element);
// The "float" child's number; 0 when the element, its child or the number is missing.
float ReadFloatParam(const TiXmlElement* element);

// The number of components of a COLLADA value type ("float3" 3, "float4x4" 16); 1 for a
// missing or unknown type. Names compare exactly.
int ComponentCountOfType(const char* type);

// A sampler's "magfilter" name as a texture filter: 0 for "NONE", "NEAREST" and
// "NEAREST_MIPMAP_NEAREST", 1 (linear) for the other COLLADA names and for a missing or
// unknown name. Names compare exactly.
int FilterFromName(const char* name);
// A sampler's "wrap_s" or "wrap_t" name as an address mode: 1 (wrap) for "WRAP", 2 for
// "MIRROR", 0 (clamp) for "CLAMP", "BORDER" and "NONE", 1 for a missing or unknown name.
// Names compare exactly.
int WrapFromName(const char* name);

} // namespace Velt
