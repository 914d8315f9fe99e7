#include "core/foundation/Log.h"

#include "core/foundation/OsServices.h"
#include "core/foundation/StartUpProblems.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>

namespace Velt {

namespace {

// Largest write position at which a line is still appended in place.
const long kWrapThreshold = 102400;
// Where writing starts again after a wrap.
const long kWrapRestart = 51200;
const char kWrapBanner[] = "\n\n\n\n ****************** LOG WRAP AROUND ******************\n\n\n\n";
const char kMemoryMaxPrefix[] = "__MEMORYMAX__";

// Serialises the seek-write-flush of every line, so lines of the main thread and the loader
// thread never overwrite each other, and guards the state below.
std::mutex logMutex;
std::string logPath;
// Open from InitLog to the next InitLog: a line needs no file handle of its own (a process
// short of handles still logs), and the file written is the one made at start-up, whatever
// is put in its place later.
FILE* logFile = nullptr;
std::uint32_t writePosition = 0;
int memoryLimit = 0;

// The local time now in the fixed English form of ctime ("Www Mmm dd hh:mm:ss yyyy"),
// without its trailing newline.
std::string LocalTimeText()
{
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[]
        = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::tm now = Os::LocalTime(std::time(nullptr));
    if (now.tm_mday < 1 || now.tm_wday < 0 || now.tm_wday > 6 || now.tm_mon < 0 || now.tm_mon > 11)
        return std::string();
    char text[96] = {};
    std::snprintf(text, sizeof text, "%.3s %.3s%3d %.2d:%.2d:%.2d %d", kDays[now.tm_wday],
        kMonths[now.tm_mon], now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec, 1900 + now.tm_year);
    return std::string(text);
}

// Creates the log folder when it is missing, with the permissions rwxr-xr-x less what the
// process's file-creation mask takes away; an existing folder is left as it is. The error
// of the creation, if it failed.
std::error_code CreateLogFolder(const char* folder)
{
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::create_directory(folder, error)) {
        std::error_code ignored;
        fs::permissions(
            folder, fs::perms::group_write | fs::perms::others_write, fs::perm_options::remove, ignored);
    }
    return error;
}

// Opens a new log file at path (not inherited by programs the game starts); on failure,
// why no log file can be written there.
FILE* OpenNewLog(
    const char* folder, const std::error_code& folderError, const std::string& path, TString& problem)
{
    FILE* file = std::fopen(path.c_str(), "we");
    if (file != nullptr)
        return file;
    const std::error_code openError(errno, std::generic_category());
    if (folderError)
        problem = TString::Format("ERROR: cannot create the log folder %s: %s; no log file will be written",
            folder, folderError.message().c_str());
    else
        problem = TString::Format("ERROR: cannot write the log file %s: %s; no log file will be written",
            path.c_str(), openError.message().c_str());
    return nullptr;
}

void CloseLog()
{
    if (logFile != nullptr)
        std::fclose(logFile);
    logFile = nullptr;
}

// Deletes the previous run's log. A folder in its place stays, even an empty one: it is
// the user's, and the write probe then reports it.
void RemoveOldLog(const std::string& path)
{
    std::error_code ignored;
    if (!std::filesystem::is_directory(path, ignored))
        std::remove(path.c_str());
}

// Moves to where the next line goes; past the threshold that is the restart position,
// behind the wrap banner.
void SeekToWritePosition(FILE* file)
{
    if (writePosition <= static_cast<std::uint32_t>(kWrapThreshold)) {
        std::fseek(file, static_cast<long>(writePosition), SEEK_SET);
        return;
    }
    std::fseek(file, kWrapRestart, SEEK_SET);
    writePosition = static_cast<std::uint32_t>(kWrapRestart);
    std::fputs(kWrapBanner, file);
}

void SetMemoryLimit(const char* argument)
{
    // The number follows "__MEMORYMAX__="; a bare prefix has none.
    const std::size_t numberStart = sizeof(kMemoryMaxPrefix);
    memoryLimit = std::strlen(argument) >= numberStart ? std::atoi(argument + numberStart) : 0;
}

} // namespace

void InitLog(const char* folder)
{
    TString writeProblem;
    {
        std::lock_guard<std::mutex> lock(logMutex);
        if (folder != nullptr && std::strncmp(folder, kMemoryMaxPrefix, sizeof(kMemoryMaxPrefix) - 1) == 0) {
            SetMemoryLimit(folder);
            return;
        }
        CloseLog();
        // An empty folder would put the log at the file-system root: treat it as no folder.
        if (folder == nullptr || folder[0] == '\0') {
            logPath.clear();
            return;
        }
        const std::error_code folderError = CreateLogFolder(folder);
        logPath = std::string(folder) + "/logfile.txt";
        RemoveOldLog(logPath);
        writePosition = 0;
        logFile = OpenNewLog(folder, folderError, logPath, writeProblem);
    }
    // Both take the log's lock themselves.
    if (!writeProblem.IsEmpty())
        ReportStartUpProblem(writeProblem);
    HandKeptStartUpProblemsToLog();
}

void LogMessage(const TString& text)
{
    std::lock_guard<std::mutex> lock(logMutex);
    if (logFile == nullptr)
        return;
    const TString line = TString::Format("%s: ", LocalTimeText().c_str()) + text + TString("\n");
    SeekToWritePosition(logFile);
    std::fwrite(line.c_str(), 1, static_cast<std::size_t>(line.ByteLength()), logFile);
    const long position = std::ftell(logFile);
    if (position >= 0)
        writePosition = static_cast<std::uint32_t>(position);
    // Each line reaches the file at once, so that it survives a process that dies next.
    std::fflush(logFile);
}

TString GetLogPath()
{
    std::lock_guard<std::mutex> lock(logMutex);
    return TString(logPath.c_str());
}

std::uint32_t GetMemoryUsage()
{
    return 0;
}

std::uint32_t GetMaxMemoryUsage()
{
    return 0;
}

} // namespace Velt
