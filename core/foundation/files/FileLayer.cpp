#include "core/foundation/files/FileLayer.h"

#include "core/foundation/files/FileRegistry.h"
#include "core/foundation/TMutex.h"
#include "core/foundation/TMutexLock.h"

#include <cstring>

namespace Velt {

namespace {

// Guarded by the registry mutex.
TString userFolder;
TString commonFolder;
TString desktopFolder;

const int kReadable = 4;
const int kReadableAndWritable = 6;

bool StartsWith(const TString& text, const char* start)
{
    return std::strncmp(text.c_str(), start, std::strlen(start)) == 0;
}

TString After(const TString& text, int bytes)
{
    return TString(text.c_str() + bytes, text.ByteLength() - bytes);
}

// "::path": the path as written when it is readable, else its lower-case form (the disk
// is case-sensitive, the virtual names are not).
bool ResolveWorkingFolderPath(const TString& virtualPath, const TString& lowerName, TFileTarget& target)
{
    TString exact = After(virtualPath, 2);
    TString lower = After(lowerName, 2);
    if (NativeFileExists(exact, kReadable))
        target = TFileTarget{TFileTarget::kNativePath, exact};
    else if (NativeFileExists(lower, kReadable))
        target = TFileTarget{TFileTarget::kNativePath, lower};
    else
        return false;
    return true;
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

} // namespace

void SetVirtualFolders(const TString& user, const TString& common, const TString& desktop)
{
    TMutexLock lock(GetFileRegistryMutex(), TMutex::kWaitForever);
    userFolder = user;
    commonFolder = common;
    desktopFolder = desktop;
}

void GetVirtualFolders(TString& user, TString& common, TString& desktop)
{
    TMutexLock lock(GetFileRegistryMutex(), TMutex::kWaitForever);
    user = userFolder;
    common = commonFolder;
    desktop = desktopFolder;
}

bool ResolveFileTarget(const TString& virtualPath, bool mustExist, TFileTarget& target)
{
    TString name = virtualPath;
    name.MakeLower();
    TMutexLock lock(GetFileRegistryMutex(), TMutex::kWaitForever);
    TFileRegistry& registry = GetFileRegistry();

    const TFileTarget* registered = registry.Find(name);
    if (registered != nullptr && !registered->name.IsEmpty()) {
        target = *registered;
        return true;
    }
    if (StartsWith(name, "::"))
        return ResolveWorkingFolderPath(virtualPath, name, target);
    if (mustExist && !IsFileNameAllowed(name))
        return false;

    TString folder;
    int prefixLength = 0;
    if (FindPrefixFolder(name, folder, prefixLength)) {
        if (folder.IsEmpty())
            return false;
        TString path = folder + "/" + After(name, prefixLength);
        if (mustExist && !NativeFileExists(path, kReadableAndWritable))
            return false;
        target = TFileTarget{TFileTarget::kNativePath, path};
        registry.Set(name, target);
        return true;
    }
    if (StartsWith(name, "assets") && (name.c_str()[6] == '/' || name.c_str()[6] == '\\'))
        return ResolveFileTarget(After(name, 7), false, target);
    return false;
}

TString ResolveFilePath(const TString& virtualPath, bool mustExist)
{
    TFileTarget target;
    if (!ResolveFileTarget(virtualPath, mustExist, target))
        return TString();
    return target.name;
}

void CreateFoldersForWrite(const TString& path)
{
    TString user, common, desktop;
    GetVirtualFolders(user, common, desktop);
    int start = 0;
    if (!user.IsEmpty() && StartsWith(path, user.c_str()))
        start = user.ByteLength();
    else if (!common.IsEmpty() && StartsWith(path, common.c_str()))
        start = common.ByteLength();

    const char* text = path.c_str();
    for (int i = start; text[i] != '\0'; ++i) {
        if (text[i] != '/' || i == 0)
            continue;
        TString folder(text, i);
        if (!NativeFileExists(folder, kReadableAndWritable))
            CreateNativeFolder(folder);
    }
}

TFile* OpenFile(const TString& path, int mode)
{
    TFile* file = new TFile;
    if (!file->Open(path, mode)) {
        delete file;
        return nullptr;
    }
    return file;
}

TFile* OpenFile(const char* path, int mode)
{
    return OpenFile(TString(path), mode);
}

void CloseFile(TFile* file)
{
    if (file == nullptr)
        return;
    file->Close();
    delete file;
}

int ReadFileData(TFile* file, void* buffer, int count)
{
    return file->Read(buffer, count);
}

int WriteFileData(TFile* file, const void* buffer, int count)
{
    return file->Write(buffer, count);
}

void SeekFile(TFile* file, long offset, int origin)
{
    file->Seek(offset, origin);
}

long TellFile(TFile* file)
{
    return file->Tell();
}

int ReadFileChar(TFile* file)
{
    if (file->IsEof())
        return -1;
    unsigned char byte = 0;
    if (file->Read(&byte, 1) != 1)
        return -1;
    return byte;
}

int FileEof(TFile* file)
{
    return file->IsEof() ? 1 : 0;
}

void UngetFileByte(TFile* file)
{
    file->UngetByte();
}

int FileError(TFile* file)
{
    return file->IsOpen() ? 0 : 1;
}

bool FileExists(const TString& path)
{
    return !ResolveFilePath(path, true).IsEmpty();
}

int FileExists(const char* path)
{
    return FileExists(TString(path)) ? 1 : 0;
}

} // namespace Velt
