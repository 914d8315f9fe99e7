#pragma once

#include "core/foundation/TString.h"
#include "game/framework/app/BaseWindow.h"

#include <deque>

// A game window that runs a queue of dialog scripts one after the other and closes the
// dialog it lives in once the queue is empty. Each animation run (every 20 ms once Init
// has run) starts the next queued script as "DoModal('<path>')" with this window as the
// script's current window, in the window script's waiting thread (a new one when none
// waits), or, with nothing queued, pops its modal parent. The game's root
// window derives from it and keeps itself open by filling the queue.
//
// Identity: factory ClassId; IsKindOf true for DelegateWindow, BaseWindow and TWindow.
// Main thread only.
class DelegateWindow : public BaseWindow {
public:
    VG_DECLARE_FACTORY_CLASS(DelegateWindow);

    DelegateWindow() = default;

    // TWindow's Init, then animation every 20 ms from the last run, and this window becomes
    // the focus child of its modal parent.
    void Init(Velt::TWindowStyle& style) override;
    // Starts one queued script, or pops the modal parent when the queue is empty; marks
    // the window tree changed. Always true.
    bool Animate() override;

    void QueueDialog(const Velt::TString& scriptPath) { m_queue.push_back(scriptPath); }
    void ClearQueue() { m_queue.clear(); }
    bool IsQueueEmpty() const { return m_queue.empty(); }
    // The scripts still waiting, the next one first.
    const std::deque<Velt::TString>& GetQueue() const { return m_queue; }
    // The path last taken from the queue; empty before the first.
    const Velt::TString& GetCurrentScript() const { return m_currentScript; }

private:
    std::deque<Velt::TString> m_queue;
    Velt::TString m_currentScript;
};
