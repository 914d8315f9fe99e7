#pragma once

#include "core/foundation/files/FilePaths.h"
#include "core/foundation/files/TFile.h"
#include "core/foundation/files/TFileRegistry.h"
#include "core/foundation/TString.h"

namespace Velt {

// The file layer's virtual names and its stdio-style functions over TFile pointers.
//
// A virtual name is lower-cased (ASCII letters) before it is looked up, and is one of:
// - a name in the file registry (an asset, a pack entry, a memory block, or a prefixed
//   name resolved before);
// - "::path": a path relative to the working folder, tried as written, then lower-cased;
// - "user:", "common:", "desktop:" followed by a path below that folder;
// - "assets/name" (or "assets\name"): the same as the registry name "name";
// - exactly "buffer:": a growable in-memory file (TFile::Open only).

// The folders behind "user:", "common:" and "desktop:", set at start-up. A prefix whose
// folder is empty resolves to nothing.
void SetVirtualFolders(const TString& userFolder, const TString& commonFolder, const TString& desktopFolder);
void GetVirtualFolders(TString& userFolder, TString& commonFolder, TString& desktopFolder);

// What a virtual name opens; false when it cannot be resolved. With mustExist (reading),
// excluded names fail and a prefixed file must be readable and writable; otherwise a
// prefixed name resolves to its path whether the file exists or not, and that path is
// remembered in the registry.
bool ResolveFileTarget(const TString& virtualPath, bool mustExist, TFileTarget& target);
// The native path, pack entry name or memory block name of a virtual name; empty when
// it cannot be resolved.
TString ResolveFilePath(const TString& virtualPath, bool mustExist);

// Creates the missing folders along a native file path (not the file itself); below the
// user or common folder when the path lies there, else from the start of the path.
void CreateFoldersForWrite(const TString& path);

// A new open file, or null when the name cannot be opened with that mode.
TFile* OpenFile(const TString& path, int mode);
TFile* OpenFile(const char* path, int mode);
// Closes and deletes; null is ignored.
void CloseFile(TFile* file);

int ReadFileData(TFile* file, void* buffer, int count);
int WriteFileData(TFile* file, const void* buffer, int count);
void SeekFile(TFile* file, long offset, int origin);
long TellFile(TFile* file);
// The next byte (0 to 255), or -1 at the end of the file or when no byte could be read.
int ReadFileChar(TFile* file);
// 1 at the end of the file or when closed, else 0.
int FileEof(TFile* file);
void UngetFileByte(TFile* file);
// 1 when the handle holds no storage, else 0.
int FileError(TFile* file);

// True when the name resolves for reading.
bool FileExists(const TString& path);
int FileExists(const char* path);

} // namespace Velt
