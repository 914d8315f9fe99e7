/*
 * Ties script type names to the ClassId of widget classes; the manager is handed class identities
 * here, and no widget is created.
 */
#include "core/ui/WidgetFactories.h"

#include "core/ui/TButton.h"
#include "core/ui/TImage.h"
#include "core/ui/TSlider.h"
#include "core/ui/TWindowManager.h"

namespace Velt {

void RegisterWidgetFactories(TWindowManager& manager)
{
    manager.RegisterWindowFactory("Button", &TButton::ClassId);
    manager.RegisterWindowFactory("Bitmap", &TImage::ClassId);
    manager.RegisterWindowFactory("Slider", &TSlider::ClassId);
}

} // namespace Velt
