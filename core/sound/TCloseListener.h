#pragma once

namespace Velt {

// An object told when the application window receives its close request. Listeners are
// kept in a process-wide set (not owned) and called on the main thread in address order;
// a listener may remove itself while it is called.
class TCloseListener {
public:
    TCloseListener() = default;
    TCloseListener(const TCloseListener&) = delete;
    TCloseListener& operator=(const TCloseListener&) = delete;

    virtual void OnClose() = 0;

protected:
    virtual ~TCloseListener();
};

void AddCloseListener(TCloseListener* listener);
void RemoveCloseListener(TCloseListener* listener);
// Calls every listener's OnClose; the platform runs it on the window's close request.
void RunCloseHandlers();

} // namespace Velt
