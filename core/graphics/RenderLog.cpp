/*
 * Keeps log lines in one list for the whole process, guarded by one mutex.
 */
#include "core/graphics/RenderLog.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace Velt {

namespace {

std::mutex& LogLock()
{
    static std::mutex lock;
    return lock;
}

std::vector<std::string>& Lines()
{
    static std::vector<std::string> lines;
    return lines;
}

} // namespace

void LogMessage(const char* text)
{
    std::lock_guard<std::mutex> hold(LogLock());
    Lines().emplace_back(text != nullptr ? text : "");
}

void LogFormat(const char* format, ...)
{
    // Longer messages are cut to 1023 characters plus the terminator.
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    LogMessage(buffer);
}

std::vector<std::string> TakeLoggedLines()
{
    std::lock_guard<std::mutex> hold(LogLock());
    std::vector<std::string> lines;
    // Swapping under the lock moves the whole list out at once, so no line is lost or returned
    // twice.
    lines.swap(Lines());
    return lines;
}

} // namespace Velt
