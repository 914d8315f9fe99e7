#pragma once

#include "core/foundation/TString.h"
#include "core/foundation/files/FilePaths.h"
#include "core/foundation/files/TFile.h"

namespace Velt {

// The face of the file layer: everything that code outside the layer uses (with TFile
// for the handle itself). The functions are defined in FileLayer.cpp (names and the
// stdio-style functions) and FileRegistry.cpp (the registry); the native path functions
// come with FilePaths.h.
//
// A virtual name is lower-cased (ASCII letters) before it is looked up, and is one of:
// - a name in the file registry (an asset, a pack entry, a memory block, or a prefixed
//   name resolved before);
// - "::path": a path relative to the working folder, tried as written, then lower-cased;
// - "user:", "common:", "desktop:" followed by a path below that folder;
// - "assets/name" (or "assets\name"): the same as the registry name "name";
// - exactly "buffer:": a growable in-memory file (TFile::Open only).
// TPathResolver gives the exact order of these steps.

// The folders behind "user:", "common:" and "desktop:", set at start-up. A prefix whose
// folder is empty resolves to nothing.
void SetVirtualFolders(const TString& userFolder, const TString& commonFolder, const TString& desktopFolder);
void GetVirtualFolders(TString& userFolder, TString& commonFolder, TString& desktopFolder);

// The native path, pack entry name or memory block name of a virtual name; empty when
// it cannot be resolved. With mustExist (reading), excluded names fail and a prefixed
// file must be readable and writable; otherwise a prefixed name resolves to its path
// whether the file exists or not, and that path is remembered in the registry.
TString ResolveFilePath(const TString& virtualPath, bool mustExist);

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

// The file registry: the index of everything that opens by a plain name.

// The start-up build: the exclusion list ("final.txt", or "vistrel.txt" with the setting
// "vistrel" enabled, from the working folder), the asset folder "assets", then (unless
// "activex" is "1") the user and common folders under "user:" and "common:"; the common
// folder, which lies inside the user folder, is passed over by the user folder's scan,
// so every file has one name. Built-in memory files are registered by the platform
// before this runs.
void BuildFileRegistry();

// Registers a folder tree: pack entries first (only for the top of the asset folder,
// where packs are kept), then every file under its lower-case key (prefix + path below
// the asset folder or below the prefixed folder), its value the real path on disk.
// ".svn" and ".cvs" folders and excluded names are skipped.
void RegisterFolderFiles(const TString& folder, const TString& prefix);

// Edits the exclusion list with the words of text (split at blanks, tabs and line ends,
// lower-cased): adds them, or removes them when add is false; the word "-*" empties the
// list. True when the text contained "-*".
bool ParseExclusionList(const char* text, bool add);

// Registers a block of memory as a read-only file under name (any letter case opens it);
// a null data removes the registration. The block must stay valid while registered.
void RegisterMemoryFile(const TString& name, const void* data, int size);

// Walks the registered names of a folder: start with an empty name and pass the last
// result back until false. An empty folder walks the top-level names.
bool FindNextRegisteredFile(const TString& folder, TString& name, bool recursive);

// Empties the registry (shutdown). Packs stay mapped.
void ClearFileRegistry();

} // namespace Velt
