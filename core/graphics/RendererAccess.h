#pragma once

namespace Velt {

class TMutex;
class TRenderer;

// The renderer as seen by code that may run on any thread (the loader, the texture data):
// the existing renderer, never a new one, so that a load or a wait never creates the
// renderer as a side effect. Null while no renderer exists.
TRenderer* FindRenderer();
TMutex* FindRendererMutex();

} // namespace Velt
