#pragma once

namespace Velt {

// Errors of the X window system (a GLX context the driver could not make, for one) end the
// run in an orderly way instead of in Xlib's default handler, which prints to standard error
// and exits at once with code 1, leaving the log silent. Install makes the handler of this
// class the process's X error handler; install it before SDL starts its video, so that SDL's
// own handler, which first puts the desktop's display mode back, hands errors on to it. An
// error is reported as the run's fatal problem (TFatalProblem), one line naming the error and
// the request that failed, and the main loop then ends the run. Main thread.
class TXErrorReport {
public:
    static void Install();
};

} // namespace Velt
