#pragma once

namespace Velt {

class TMutex;
class TRenderDevice;
class TRenderer;
class TRendererImpl;
class TString;

// The renderer as seen by code that may run on any thread (the loader, the texture data):
// the existing renderer, never a new one, so that a load or a wait never creates the
// renderer as a side effect. Every lookup gives null (or false) while no renderer exists.
TRenderer* FindRenderer();
TMutex* FindRendererMutex();

// The back end of the existing renderer, and what the texture data asks of it, so that
// the texture data needs neither the renderer's nor the back end's class.
TRendererImpl* FindBackEnd();
// The back end's device, also while it is lost; null without one.
TRenderDevice* FindRenderDevice();
// False while there is no back end or its device is lost.
bool IsRenderDeviceAvailable();
// Hands a device failure of another part (e.g. "texture:create") to the back end, which
// logs it.
void ReportRenderFailure(const TString& what);

} // namespace Velt
