/*
 * Checks a name as plain text, without touching the disk, and answers with the first problem found
 * or with an empty string.
 */
#include "platform/main/CaptureName.h"

namespace Velt {

namespace {

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

bool HasParentPart(const std::string& name)
{
    std::size_t start = 0;
    // The bound includes name.size(), so a name ending in a separator is looked at once more as an
    // empty last part. Only a whole part equal to ".." counts: "a/../b" is refused at start 2,
    // while "a..b" is one part and passes.
    while (start <= name.size()) {
        std::size_t end = start;
        while (end < name.size() && !IsSeparator(name[end])) {
            ++end;
        }
        if (name.compare(start, end - start, "..") == 0) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

} // namespace

std::string CaptureNameProblem(const std::string& name)
{
    return UserFileNameProblem("capture", name);
}

std::string UserFileNameProblem(const std::string& what, const std::string& name)
{
    if (name.empty()) {
        return "the " + what + " has no file name";
    }
    const std::string quoted = "\"" + name + "\"";
    if (IsSeparator(name[0])) {
        return "the " + what + " name " + quoted + " is an absolute path; give a name relative to the user folder";
    }
    if (name.find(':') != std::string::npos) {
        return "the " + what + " name " + quoted + " has a \":\"; give a name relative to the user folder";
    }
    if (HasParentPart(name)) {
        return "the " + what + " name " + quoted + " has a \"..\" part; it must stay inside the user folder";
    }
    return std::string();
}

} // namespace Velt
