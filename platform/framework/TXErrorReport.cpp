#include "platform/framework/TXErrorReport.h"

#include "core/foundation/TFatalProblem.h"

#include <X11/Xlib.h>
#include <X11/Xlibint.h>

#include <cstdio>

namespace Velt {

namespace {

constexpr int kTextBytes = 256;
constexpr int kFirstExtensionOpcode = 128;

// The name Xlib's error database gives the request, with its extension's name for an
// extension's request (the extensions the program set up are listed on the display); the
// numbers where the database has no name. Nothing here may send a request to the server.
void NameRequest(Display* display, const XErrorEvent& error, char (&name)[kTextBytes])
{
    char key[kTextBytes];
    const char* extension = nullptr;
    if (error.request_code < kFirstExtensionOpcode) {
        std::snprintf(key, sizeof key, "%d", error.request_code);
    } else {
        for (const _XExtension* entry = display->ext_procs; entry != nullptr; entry = entry->next) {
            if (entry->codes.major_opcode == error.request_code) {
                extension = entry->name;
            }
        }
        std::snprintf(key, sizeof key, "%s.%d", extension != nullptr ? extension : "", error.minor_code);
    }
    char numbers[kTextBytes];
    std::snprintf(numbers, sizeof numbers, "request %d.%d", error.request_code, error.minor_code);
    XGetErrorDatabaseText(display, "XRequest", key, numbers, name, kTextBytes);
}

int ReportXError(Display* display, XErrorEvent* error)
{
    char text[kTextBytes];
    XGetErrorText(display, error->error_code, text, kTextBytes);
    char request[kTextBytes];
    NameRequest(display, *error, request);
    const char* errorText = text;
    const char* requestName = request;
    TFatalProblem::Report(TString::Format(
        "the graphics driver failed: X error %s on %s; the game cannot go on drawing and ends", errorText,
        requestName));
    return 0;
}

} // namespace

void TXErrorReport::Install()
{
    XSetErrorHandler(&ReportXError);
}

} // namespace Velt
