#pragma once

#include "core/foundation/TTask.h"

#include <memory>

namespace Velt {
class TTexture;
} // namespace Velt

// The device-reset listener of a screen capture: after a device reset it lets go of its
// owner's capture texture (a render target whose contents the reset lost), and stays in
// the device-reset list. Embedded in its ScreenCapture, which registers and removes it.
// Main thread.
class ScreenCaptureTRL : public Velt::TTask {
public:
    bool IsReady(int phase) const override;
    bool Run() override;

    // The capture pointer to empty on a reset; null detaches.
    void SetOwner(std::shared_ptr<Velt::TTexture>* capture) { m_owner = capture; }

private:
    std::shared_ptr<Velt::TTexture>* m_owner = nullptr;
};
