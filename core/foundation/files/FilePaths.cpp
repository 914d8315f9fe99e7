#include "core/foundation/files/FilePaths.h"

#include "core/foundation/Log.h"
#include "core/foundation/OsServices.h"
#include "core/foundation/TSettings.h"
#include "core/foundation/Utf8.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace Velt {

namespace fs = std::filesystem;

namespace {

const char32_t kReplacementChar = 0xFFFD;
const char* const kCommonFolderName = "common";

// Decodes one UTF-8 sequence at text[i..length); advances i. Malformed input (a bad lead
// byte, a missing continuation byte, an overlong or out-of-range value) gives U+FFFD and
// consumes one byte, as the system converters do.
char32_t DecodeUtf8At(const unsigned char* text, int length, int& i)
{
    unsigned char lead = text[i];
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int extra = lead >= 0xC2 && lead <= 0xDF ? 1
        : lead >= 0xE0 && lead <= 0xEF       ? 2
        : lead >= 0xF0 && lead <= 0xF4       ? 3
                                             : 0;
    if (extra == 0 || i + extra >= length) {
        ++i;
        return kReplacementChar;
    }
    char32_t code = lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if ((text[i + k] & 0xC0) != 0x80) {
            ++i;
            return kReplacementChar;
        }
        code = (code << 6) | (text[i + k] & 0x3F);
    }
    static const char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++i;
        return kReplacementChar;
    }
    i += extra + 1;
    return code;
}

void AppendUtf8(TString& out, char32_t code)
{
    char bytes[4];
    out.Append(bytes, EncodeUtf8Sequence(code, bytes));
}

TString HomeFolder()
{
    return TString(Os::HomeFolder().c_str());
}

// An absolute folder named by an environment variable; relative values are ignored, as
// the XDG base-directory rules ask.
TString AbsoluteFolderFromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    if (value != nullptr && value[0] == '/')
        return TString(value);
    return TString();
}

bool EndsWithSeparator(const TString& path)
{
    int length = path.ByteLength();
    return length > 0 && path.c_str()[length - 1] == '/';
}

// Copies the path into out under the contract of the folder functions: the length needed
// when it does not fit with its terminator, else 0.
int CopyPathResult(const TString& path, char* out, int capacity)
{
    int needed = path.ByteLength();
    if (needed + 1 > capacity) {
        if (capacity > 0)
            out[0] = '\0';
        return needed;
    }
    std::memcpy(out, path.c_str(), needed + 1);
    return 0;
}

// Creates one folder level unless it is a folder already; why it is none afterwards
// ("cannot create <path>: <system's reason>", "<path> exists and is not a folder"), or
// empty.
TString CreateFolderLevel(TString path)
{
    if (path.ByteLength() > 1 && EndsWithSeparator(path))
        path = TString(path.c_str(), path.ByteLength() - 1);
    std::error_code error;
    fs::create_directory(path.c_str(), error);
    if (IsFolder(path))
        return TString();
    std::error_code ignored;
    if (fs::exists(path.c_str(), ignored))
        return TString::Format("%s exists and is not a folder", path);
    return TString::Format("cannot create %s: %s", path, error.message().c_str());
}

// Creates every missing folder of an absolute path, like "mkdir -p"; the reason of the
// first level that cannot be made, or empty.
TString CreateFolderChain(const TString& folder)
{
    const char* text = folder.c_str();
    int length = folder.ByteLength();
    for (int i = 1; i <= length; ++i) {
        if (i == length || text[i] == '/') {
            TString failure = CreateFolderLevel(TString(text, i));
            if (!failure.IsEmpty())
                return failure;
        }
    }
    return TString();
}

// The per-user data folder's path (see GetAppDataFolder) and its publisher level, with
// the base folder created; false with the reason when there is no base folder.
bool FindUserDataFolderPath(const char* gameFolder, TString& path, TString& publisherFolder, TString& failure)
{
    TString publisher = GetSetting("publisher", "Morvanley");
    if (!publisher.IsEmpty())
        publisher += "/";
    TString base = AbsoluteFolderFromEnvironment("XDG_DATA_HOME");
    if (base.IsEmpty()) {
        TString home = HomeFolder();
        if (home.IsEmpty()) {
            failure = "neither XDG_DATA_HOME nor a home folder is known";
            return false;
        }
        base = home + "/.local/share";
    }
    base = MakeFullPath(base);
    failure = CreateFolderChain(base);
    if (!failure.IsEmpty())
        return false;
    if (!EndsWithSeparator(base))
        base += "/";
    publisherFolder = publisher.IsEmpty() ? TString() : base + publisher;
    path = base + publisher + gameFolder + "/";
    return true;
}

// Creates the publisher and game levels; the reason when one cannot be made, or empty.
TString CreateUserDataFolders(const TString& path, const TString& publisherFolder)
{
    if (!publisherFolder.IsEmpty()) {
        TString failure = CreateFolderLevel(publisherFolder);
        if (!failure.IsEmpty())
            return failure;
    }
    return CreateFolderLevel(path);
}

} // namespace

char16_t* Utf8ToWide(const TString& text)
{
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text.c_str());
    int length = text.ByteLength();
    // At most two UTF-16 units per byte-sequence, plus the terminator.
    char16_t* wide = new char16_t[2 * length + 1];
    int units = 0;
    for (int i = 0; i < length;) {
        char32_t code = DecodeUtf8At(bytes, length, i);
        if (code >= 0x10000) {
            code -= 0x10000;
            wide[units++] = char16_t(0xD800 + (code >> 10));
            wide[units++] = char16_t(0xDC00 + (code & 0x3FF));
        } else {
            wide[units++] = char16_t(code);
        }
    }
    wide[units] = 0;
    return wide;
}

TString WideToUtf8(const char16_t* text)
{
    TString result;
    if (text == nullptr)
        return result;
    for (int i = 0; text[i] != 0; ++i) {
        char32_t code = text[i];
        if (code >= 0xD800 && code <= 0xDBFF && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            code = kReplacementChar;
        }
        AppendUtf8(result, code);
    }
    return result;
}

TString CurrentFolder()
{
    std::error_code error;
    const std::string folder = fs::current_path(error).string();
    return error ? TString() : TString(folder.c_str());
}

TString MakeFullPath(const char* path)
{
    if (path == nullptr || path[0] == '\0')
        return TString();
    TString joined;
    if (path[0] != '/') {
        joined = CurrentFolder();
        if (joined.IsEmpty())
            return TString();
        joined += "/";
    }
    joined += path;

    // Fold the parts: "" and "." vanish, ".." drops the part before it (never the root).
    std::vector<TString> parts;
    const char* text = joined.c_str();
    int length = joined.ByteLength();
    int start = 0;
    for (int i = 0; i <= length; ++i) {
        if (i < length && text[i] != '/')
            continue;
        TString part(text + start, i - start);
        start = i + 1;
        if (part.IsEmpty() || part == ".")
            continue;
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    TString full;
    for (const TString& part : parts)
        full += "/" + part;
    if (full.IsEmpty() || (EndsWithSeparator(joined) && !EndsWithSeparator(full)))
        full += "/";
    return full;
}

TString MakeFullPath(const TString& path)
{
    return MakeFullPath(path.c_str());
}

bool NativeFileExists(const TString& path, int accessMode)
{
    if (path.IsEmpty())
        return false;
    const bool read = (accessMode & 4) != 0;
    const bool write = (accessMode & 2) != 0;
    if (!read && !write) {
        std::error_code error;
        return fs::exists(path.c_str(), error);
    }
    return Os::CanAccess(path.c_str(), read, write);
}

bool NativeFileExists(const char* path, int accessMode)
{
    return NativeFileExists(TString(path), accessMode);
}

bool IsFolder(const TString& path)
{
    std::error_code error;
    return fs::is_directory(path.c_str(), error);
}

bool CreateNativeFolder(const TString& path)
{
    // Like mkdir, a path that exists already, folder or not, counts as done.
    std::error_code error;
    return fs::create_directory(path.c_str(), error) || !error || error == std::errc::file_exists;
}

int GetDesktopFolder(char* out, int capacity)
{
    if (out == nullptr)
        return -1;
    TString folder = AbsoluteFolderFromEnvironment("XDG_DESKTOP_DIR");
    if (folder.IsEmpty()) {
        TString home = HomeFolder();
        if (home.IsEmpty())
            return -1;
        folder = home + "/Desktop";
    }
    folder = MakeFullPath(folder);
    if (!EndsWithSeparator(folder))
        folder += "/";
    return CopyPathResult(folder, out, capacity);
}

TString FindUserDataFolder(const char* gameFolder, TString& failure)
{
    failure = TString();
    if (gameFolder == nullptr) {
        failure = "no game folder name";
        return TString();
    }
    TString path;
    TString publisherFolder;
    if (!FindUserDataFolderPath(gameFolder, path, publisherFolder, failure))
        return TString();
    failure = CreateUserDataFolders(path, publisherFolder);
    return failure.IsEmpty() ? path : TString();
}

int GetAppDataFolder(bool common, const char* gameFolder, char* out, int capacity)
{
    if (gameFolder == nullptr || out == nullptr)
        return -1;
    TString path;
    TString publisherFolder;
    TString failure;
    if (!FindUserDataFolderPath(gameFolder, path, publisherFolder, failure))
        return -1;
    // The common folder is made by the first file written into it.
    const TString folder = common ? path + kCommonFolderName + "/" : path;
    int result = CopyPathResult(folder, out, capacity);
    if (result != 0)
        return result;
    if (!CreateUserDataFolders(path, publisherFolder).IsEmpty()) {
        out[0] = '\0';
        return -1;
    }
    return 0;
}

TString GetProgramFolder()
{
    const std::string program = Os::ExecutablePath();
    const std::size_t slash = program.rfind('/');
    if (slash == std::string::npos)
        return TString();
    return TString(program.c_str(), int(slash + 1));
}

bool UseProgramFolderWhenNoAssets()
{
    if (IsFolder("assets"))
        return false;
    TString programFolder = GetProgramFolder();
    if (programFolder.IsEmpty() || !IsFolder(programFolder + "assets"))
        return false;
    std::error_code error;
    fs::current_path(programFolder.c_str(), error);
    if (error)
        return false;
    LogMessage(TString::Format("Switching current directory to: %s", programFolder));
    return true;
}

} // namespace Velt
