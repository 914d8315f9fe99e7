#include "core/foundation/files/FileRegistry.h"

#include "core/foundation/TMutex.h"
#include "core/foundation/TMutexLock.h"
#include "core/foundation/TSettings.h"
#include "core/foundation/files/FilePaths.h"
#include "core/foundation/files/PackFiles.h"
#include "core/foundation/files/PathText.h"
#include "core/foundation/files/TDirectoryIterator.h"
#include "core/foundation/files/TDiskFileData.h"
#include "core/foundation/files/TMemoryFile.h"
#include "core/foundation/files/TPathResolver.h"

#include <set>
#include <vector>

namespace Velt {

namespace {

const long kLargestExclusionFile = 100000;

// Created on first use and kept for the life of the process: files may be opened from
// any thread until the very end.
TMutex* registryMutex = nullptr;
TMutex* exclusionMutex = nullptr;

std::set<TString>& ExclusionList()
{
    static std::set<TString>* list = new std::set<TString>;
    return *list;
}

TString Lower(const TString& text)
{
    TString lower = text;
    lower.MakeLower();
    return lower;
}

bool IsVersionControlFolder(const TString& lowerName)
{
    return lowerName == ".svn" || lowerName == ".cvs";
}

// The key part between the prefix and the entry name: with no prefix, the path below the
// asset folder ("" for "assets" itself) or the whole folder text for another folder;
// with a prefix, nothing (the prefix itself carries the sub-folders).
TString RelativeStart(const TString& lowerFolder, const TString& prefix)
{
    TString start;
    if (prefix.IsEmpty()) {
        if (StartsWith(lowerFolder, "assets"))
            start = lowerFolder.ByteLength() > 6 ? lowerFolder.Mid(7) : TString();
        else
            start = lowerFolder;
    }
    if (!start.IsEmpty())
        start += "/";
    return start;
}

// The folder as a full path without a trailing "/", so that two spellings of one folder
// compare equal.
TString FolderKey(const TString& folder)
{
    TString full = MakeFullPath(folder);
    int length = full.ByteLength();
    if (length > 1 && full.c_str()[length - 1] == '/')
        full = TString(full.c_str(), length - 1);
    return full;
}

// A sub-folder that a scan enters: neither a version-control folder nor the skipped one.
bool IsScannedFolder(const TString& lowerName, const TString& path, const TString& skippedFolder)
{
    if (IsVersionControlFolder(lowerName))
        return false;
    return skippedFolder.IsEmpty() || FolderKey(path) != skippedFolder;
}

// Registers a folder tree as RegisterFolderFiles does, passing over the sub-folder
// skippedFolder (a FolderKey; empty skips nothing) with everything in it.
void RegisterFolderTree(const TString& folder, const TString& prefixText, const TString& skippedFolder)
{
    TMutexLock lock(GetFileRegistryMutex(), TMutex::kWaitForever);
    TFileRegistry& registry = GetFileRegistry();

    TString lowerFolder = Lower(folder);
    TString prefix = Lower(prefixText);
    TString relativeStart = RelativeStart(lowerFolder, prefix);
    if (prefix.IsEmpty() && relativeStart.IsEmpty())
        LoadPackFiles(folder, registry);

    TDirectoryIterator entries(folder);
    TString name;
    bool isFolder = false;
    while (entries.Next(name, &isFolder)) {
        TString lowerName = Lower(name);
        TString key = prefix + relativeStart + lowerName;
        if (!IsFileNameAllowed(key))
            continue;
        TString path = folder + "/" + name;
        if (isFolder) {
            if (IsScannedFolder(lowerName, path, skippedFolder))
                RegisterFolderTree(
                    path, prefix.IsEmpty() ? TString() : prefix + lowerName + "/", skippedFolder);
            continue;
        }
        registry.Set(key, TFileTarget{TFileTarget::kNativePath, path});
    }
}

void ReadExclusionFile()
{
    const char* fileName = IsSettingEnabled("vistrel") ? "vistrel.txt" : "final.txt";
    TDiskFileData file;
    if (!file.Open(fileName, kFileRead))
        return;
    long size = file.GetSize();
    if (size < 0 || size >= kLargestExclusionFile)
        return;
    std::vector<char> text(size_t(size) + 1, '\0');
    int read = file.Read(text.data(), int(size));
    text[size_t(read > 0 ? read : 0)] = '\0';
    ParseExclusionList(text.data(), true);
}

} // namespace

void EnsureFileRegistryLocks()
{
    static bool created = [] {
        registryMutex = new TMutex;
        exclusionMutex = new TMutex;
        return true;
    }();
    (void)created;
}

TMutex* GetFileRegistryMutex()
{
    EnsureFileRegistryLocks();
    return registryMutex;
}

TFileRegistry& GetFileRegistry()
{
    static TFileRegistry* registry = new TFileRegistry;
    return *registry;
}

void BuildFileRegistry()
{
    EnsureFileRegistryLocks();
    UseProgramFolderWhenNoAssets();
    ReadExclusionFile();
    RegisterFolderFiles("assets", "");
    if (GetSetting("activex", "") == "1")
        return;
    TString userFolder, commonFolder, desktopFolder;
    TPathResolver::GetFolders(userFolder, commonFolder, desktopFolder);
    // The common folder lies inside the user folder: its files are "common:" names only.
    if (!userFolder.IsEmpty())
        RegisterFolderTree(userFolder, "user:", commonFolder.IsEmpty() ? TString() : FolderKey(commonFolder));
    if (!commonFolder.IsEmpty())
        RegisterFolderFiles(commonFolder, "common:");
}

void RegisterFolderFiles(const TString& folder, const TString& prefixText)
{
    RegisterFolderTree(folder, prefixText, TString());
}

bool ParseExclusionList(const char* text, bool add)
{
    EnsureFileRegistryLocks();
    if (text == nullptr)
        return false;
    TMutexLock lock(exclusionMutex, TMutex::kWaitForever);
    std::set<TString>& list = ExclusionList();
    bool cleared = false;
    const char* wordStart = nullptr;
    for (const char* p = text;; ++p) {
        bool blank = *p == ' ' || *p == '\t' || *p == '\r' || *p == '\n' || *p == '\0';
        if (!blank) {
            if (wordStart == nullptr)
                wordStart = p;
            continue;
        }
        if (wordStart != nullptr) {
            TString word = Lower(TString(wordStart, int(p - wordStart)));
            wordStart = nullptr;
            if (word == "-*") {
                list.clear();
                cleared = true;
            } else if (add) {
                list.insert(word);
            } else {
                list.erase(word);
            }
        }
        if (*p == '\0')
            break;
    }
    return cleared;
}

bool IsFileNameAllowed(const TString& name)
{
    EnsureFileRegistryLocks();
    TMutexLock lock(exclusionMutex, TMutex::kWaitForever);
    return ExclusionList().count(name) == 0;
}

void RegisterMemoryFile(const TString& name, const void* data, int size)
{
    TMutexLock lock(GetFileRegistryMutex(), TMutex::kWaitForever);
    RegisterMemoryBlock(GetFileRegistry(), name, data, size);
}

void RegisterMemoryBlock(TFileRegistry& registry, const TString& name, const void* data, int size)
{
    TString key = Lower(name);
    if (data == nullptr)
        registry.Remove(key);
    else
        registry.Set(key, TFileTarget{TFileTarget::kMemoryBlock, TMemoryFile::MakeBlockName(data, size)});
}

bool FindNextRegisteredFile(const TString& folder, TString& name, bool recursive)
{
    TMutexLock lock(GetFileRegistryMutex(), TMutex::kWaitForever);
    return GetFileRegistry().FindNext(folder, name, recursive);
}

void ClearFileRegistry()
{
    TMutexLock lock(GetFileRegistryMutex(), TMutex::kWaitForever);
    GetFileRegistry().Clear();
}

} // namespace Velt
