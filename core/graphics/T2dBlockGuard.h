#pragma once

namespace Velt {

// Closes a 2D block on every way out of a scope, exceptional ones included: set the flag
// to what TRenderer::Begin2d answered, and the guard calls End2d when it goes.
class T2dBlockGuard {
public:
    T2dBlockGuard() = default;
    ~T2dBlockGuard();
    T2dBlockGuard(const T2dBlockGuard&) = delete;
    T2dBlockGuard& operator=(const T2dBlockGuard&) = delete;

    bool isOpen = false;
};

} // namespace Velt
