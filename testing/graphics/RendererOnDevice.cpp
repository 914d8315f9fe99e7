#include "testing/graphics/RendererOnDevice.h"

#include "core/foundation/TMutex.h"
#include "core/foundation/TMutexLock.h"
#include "core/foundation/TRect.h"
#include "core/foundation/TStringFormat.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TRendererImpl.h"

namespace VeltTest {

void PutRendererOnDevice(Velt::TRenderer& renderer, Velt::TRenderDevice& device, int width, int height)
{
    // The loader may be making textures already (left queued by the renderer's last user):
    // the device takes work from one thread at a time, as inside a draw block.
    Velt::TMutexLock deviceWork(&renderer.GetMutex(), Velt::TMutex::kWaitForever);
    renderer.GetBackEnd().SetDevice(&device);
    renderer.GetBackEnd().SetTargetSize(width, height);
    renderer.SetOption("initcache", "");
    renderer.SetOption("width", Velt::ToString(width));
    renderer.SetOption("height", Velt::ToString(height));
    renderer.PushViewport(Velt::TRect(0, 0, width, height));
    renderer.PushClipRect(Velt::TRect(0, 0, width, height));
}

} // namespace VeltTest
