#pragma once

#include "core/foundation/TString.h"

namespace Velt {

class TMiniVecFont;

// The process-wide cache of vector fonts by name, filled on first use and emptied by the
// platform at shutdown. Main thread only; no lock.

// The name that selects the built-in default font directly.
extern const char* const kBuiltInFontName;
// The font that takes the place of a missing one, and of glyphs a font lacks.
extern const char* const kDefaultFontName;

// The table of a font name (a path with extension, or kBuiltInFontName), loaded on the
// first call: the named file, else the table of "fonts/default.mvec" (itself the built-in
// font when that file is missing); the result is kept under the name, so a missing name
// is opened once. A file that cannot be read as a font (empty, damaged, not an "MVC4"
// font, without glyphs) is logged once with its name and why, and is replaced as a missing
// one is. The pointer stays valid until DeleteFontTables.
TMiniVecFont* GetFont(const TString& name);
// Deletes every table and empties the cache.
void DeleteFontTables();

} // namespace Velt
