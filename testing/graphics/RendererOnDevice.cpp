#include "testing/graphics/RendererOnDevice.h"

#include "core/foundation/TRect.h"
#include "core/foundation/TStringFormat.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TRendererImpl.h"

namespace VeltTest {

void PutRendererOnDevice(Velt::TRenderer& renderer, Velt::TRenderDevice& device, int width, int height)
{
    renderer.GetBackEnd().SetDevice(&device);
    renderer.GetBackEnd().SetTargetSize(width, height);
    renderer.SetOption("initcache", "");
    renderer.SetOption("width", Velt::ToString(width));
    renderer.SetOption("height", Velt::ToString(height));
    renderer.PushViewport(Velt::TRect(0, 0, width, height));
    renderer.PushClipRect(Velt::TRect(0, 0, width, height));
}

} // namespace VeltTest
