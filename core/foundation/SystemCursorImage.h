#pragma once

namespace Velt {

// Registers the built-in cursor image, a 32 x 32 palette PNG arrow, as the memory file
// "__systemcursor__.png", unless a file of that name can already be opened (a game may
// ship its own). Run before the file registry is built.
void RegisterSystemCursorImage();

} // namespace Velt
