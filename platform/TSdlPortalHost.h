#pragma once

#include "core/services/TPortalHost.h"
#include "platform/TPortalSocketChannel.h"

namespace Velt {

class TPlatformData;

// The portal host of a game started by a host program: command pieces go out through the
// socket channel, the host's events come in through it (PollEvents, once a frame), and
// while the host has control the engine's cursor gives way to SDL's system arrow. The
// platform data object is the caller's and must outlive this host. Main thread only.
class TSdlPortalHost : public TPortalHost {
public:
    VG_DECLARE_CLASS(TSdlPortalHost);

    TSdlPortalHost(TPlatformData& data, const TString& socketPath);
    ~TSdlPortalHost() override;

    void PostPiece(std::uint32_t low, std::uint32_t high) override;
    void ReleaseMouseCapture() override;
    void ShowHostCursor() override;
    void RestoreEngineCursor() override;

    bool IsConnected() const { return m_channel.IsOpen(); }
    // Hands the waiting events to the process's portal bridge.
    void PollEvents();

private:
    TPlatformData& m_data;
    TPortalSocketChannel m_channel;
};

} // namespace Velt
