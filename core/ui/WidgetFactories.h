#pragma once

namespace Velt {

class TWindowManager;

// Registers the script type names of the button, image and slider widgets with the window
// manager: "Button" (TButton), "Bitmap" (a passive TImage) and "Slider" (TSlider). Main
// thread only.
void RegisterWidgetFactories(TWindowManager& manager);

} // namespace Velt
