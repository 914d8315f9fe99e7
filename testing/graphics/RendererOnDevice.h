#pragma once

namespace Velt {
class TRenderDevice;
class TRenderer;
} // namespace Velt

namespace VeltTest {

// Makes the renderer draw on the device, with a target and screen of width x height pixels,
// the draw cache sized, and the viewport and clip rectangle covering the whole screen. The
// renderer keeps a pointer to the device: the device must outlive that use. Runs on the
// thread that draws.
void PutRendererOnDevice(Velt::TRenderer& renderer, Velt::TRenderDevice& device, int width, int height);

} // namespace VeltTest
