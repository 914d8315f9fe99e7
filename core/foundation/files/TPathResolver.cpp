#include "core/foundation/files/TPathResolver.h"

#include "core/foundation/TMutex.h"
#include "core/foundation/TMutexLock.h"
#include "core/foundation/files/FilePaths.h"
#include "core/foundation/files/FileRegistry.h"
#include "core/foundation/files/PathText.h"
#include "core/foundation/files/TFileData.h"

#include <cstring>

namespace Velt {

namespace {

// Guarded by the registry mutex.
TString userFolder;
TString commonFolder;
TString desktopFolder;

using TResult = TPathResolver::TResult;

TString After(const TString& text, int bytes)
{
    return TString(text.c_str() + bytes, text.ByteLength() - bytes);
}

// True when the path lies below the folder (given with or without its trailing "/").
bool IsBelowFolder(const TString& path, const TString& folder)
{
    int length = folder.ByteLength();
    if (length == 0 || !StartsWith(path, folder.c_str()))
        return false;
    return folder.c_str()[length - 1] == '/' || path.c_str()[length] == '/';
}

// The byte length of the folder at the start of the path that is known to exist: the
// user folder (made at start-up) when the path is below it, which includes the common
// folder inside it, made by its first write; else the common folder; else 0.
int ExistingFolderLength(const TString& path)
{
    if (IsBelowFolder(path, userFolder))
        return userFolder.ByteLength();
    if (IsBelowFolder(path, commonFolder))
        return commonFolder.ByteLength();
    return 0;
}

TResult Found(const TFileTarget& target)
{
    TResult result;
    result.kind = TResult::kTarget;
    result.target = target;
    if (target.kind == TFileTarget::kNativePath)
        result.existingFolderLength = ExistingFolderLength(target.name);
    return result;
}

TResult FoundNativePath(const TString& path)
{
    return Found(TFileTarget{TFileTarget::kNativePath, path});
}

// "::path": the path as written when it is readable, else its lower-case form (the disk
// is case-sensitive, the virtual names are not).
TResult ResolveWorkingFolderPath(const TString& writtenName, const TString& lowerName)
{
    TString exact = After(writtenName, 2);
    TString lower = After(lowerName, 2);
    if (NativeFileExists(exact, kNativeReadable))
        return FoundNativePath(exact);
    if (NativeFileExists(lower, kNativeReadable))
        return FoundNativePath(lower);
    return TResult();
}

// The folder of a "user:", "common:" or "desktop:" name and the length of its prefix.
bool FindPrefixFolder(const TString& name, TString& folder, int& prefixLength)
{
    static const struct {
        const char* prefix;
        TString* folder;
    } kPrefixes[] = {{"user:", &userFolder}, {"common:", &commonFolder}, {"desktop:", &desktopFolder}};
    for (const auto& entry : kPrefixes) {
        if (StartsWith(name, entry.prefix)) {
            folder = *entry.folder;
            prefixLength = int(std::strlen(entry.prefix));
            return true;
        }
    }
    return false;
}

// A prefixed name: the path below its folder, remembered in the registry once resolved.
TResult ResolvePrefixedName(const TString& name, const TString& folder, int prefixLength, bool mustExist)
{
    if (folder.IsEmpty())
        return TResult();
    TString path = folder + "/" + After(name, prefixLength);
    if (mustExist && !NativeFileExists(path, kNativeReadableAndWritable))
        return TResult();
    TFileTarget target{TFileTarget::kNativePath, path};
    GetFileRegistry().Set(name, target);
    return Found(target);
}

bool StartsWithAssetFolder(const TString& name)
{
    return StartsWith(name, "assets") && (name.c_str()[6] == '/' || name.c_str()[6] == '\\');
}

// Steps 3 to 8 on a lower-case name; the caller holds the registry mutex.
TResult ResolveLowerName(TString writtenName, TString name, bool mustExist)
{
    for (;;) {
        const TFileTarget* registered = GetFileRegistry().Find(name);
        if (registered != nullptr && !registered->name.IsEmpty())
            return Found(*registered);
        if (StartsWith(name, "::"))
            return ResolveWorkingFolderPath(writtenName, name);
        if (mustExist && !IsFileNameAllowed(name))
            return TResult();
        TString folder;
        int prefixLength = 0;
        if (FindPrefixFolder(name, folder, prefixLength))
            return ResolvePrefixedName(name, folder, prefixLength, mustExist);
        if (!StartsWithAssetFolder(name))
            return TResult();
        name = After(name, 7);
        writtenName = name;
        mustExist = false;
    }
}

} // namespace

void TPathResolver::SetFolders(const TString& user, const TString& common, const TString& desktop)
{
    TMutexLock lock(GetFileRegistryMutex(), TMutex::kWaitForever);
    userFolder = user;
    commonFolder = common;
    desktopFolder = desktop;
}

void TPathResolver::GetFolders(TString& user, TString& common, TString& desktop)
{
    TMutexLock lock(GetFileRegistryMutex(), TMutex::kWaitForever);
    user = userFolder;
    common = commonFolder;
    desktop = desktopFolder;
}

TPathResolver::TResult TPathResolver::ResolveForOpen(const TString& name, int mode)
{
    if (name == "buffer:") {
        TResult result;
        result.kind = TResult::kGrowableBuffer;
        return result;
    }
    return Resolve(name, mode < kFileWrite);
}

TPathResolver::TResult TPathResolver::Resolve(const TString& virtualPath, bool mustExist)
{
    TString name = virtualPath;
    name.MakeLower();
    TMutexLock lock(GetFileRegistryMutex(), TMutex::kWaitForever);
    return ResolveLowerName(virtualPath, name, mustExist);
}

} // namespace Velt
