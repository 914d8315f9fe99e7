#pragma once

#include "core/foundation/TString.h"

namespace Velt {

// Paths and the folders behind the virtual prefixes "user:", "common:" and "desktop:".
// Native paths are UTF-8 with "/" separators; folders handed out end with "/".

// The UTF-16 form of a UTF-8 text as a new NUL-terminated heap block (free with delete[]).
// A byte sequence that is not UTF-8 becomes U+FFFD.
char16_t* Utf8ToWide(const TString& text);
// The UTF-8 form of a NUL-terminated UTF-16 text; a lone surrogate becomes U+FFFD.
TString WideToUtf8(const char16_t* text);

// The working folder; empty when it is unknown.
TString CurrentFolder();

// The absolute form of a path: a relative path is taken from the working folder, and "."
// and ".." parts are folded away by text (the path need not exist; links are not
// followed). A trailing "/" is kept. Empty for an empty path or an unknown working folder.
TString MakeFullPath(const char* path);
TString MakeFullPath(const TString& path);

// The native access test of a path: accessMode 0 exists, 2 writable, 4 readable, 6
// readable and writable.
bool NativeFileExists(const TString& path, int accessMode);
bool NativeFileExists(const char* path, int accessMode);
const int kNativeReadable = 4;
const int kNativeReadableAndWritable = 6;
// True for a folder, or a link to one.
bool IsFolder(const TString& path);
// Creates one folder level; an existing folder is not an error.
bool CreateNativeFolder(const TString& path);

// The desktop folder ($XDG_DESKTOP_DIR, else ~/Desktop) with a trailing "/" into out.
// Returns 0 on success, -1 when it is not available, or the length needed when out (of
// capacity bytes) is too small; a too-small buffer is left without a path.
int GetDesktopFolder(char* out, int capacity);

// The per-user data folder of the game: $XDG_DATA_HOME (else ~/.local/share), then the
// publisher folder (the setting "publisher"; "Morvanley" without the setting, no level
// for an empty one), then gameFolder, ending with "/"; the publisher and game folders
// are created. Linux has no all-users data folder that every user may write, so the
// common variant is the folder "common/" inside the per-user folder: never the per-user
// folder itself, whose files would otherwise be registered and loaded twice. It is not
// created here but by the first file written into it. Results as for GetDesktopFolder;
// nothing is created when out is too small. A folder that cannot be created gives -1.
int GetAppDataFolder(bool common, const char* gameFolder, char* out, int capacity);

// The per-user variant of GetAppDataFolder that says why there is none: the folder, or
// empty with the reason in failure ("neither XDG_DATA_HOME nor a home folder is known",
// "cannot create <folder>: <system's reason>", "<folder> exists and is not a folder").
TString FindUserDataFolder(const char* gameFolder, TString& failure);

// The folder holding the running program, ending with "/"; empty when unknown.
TString GetProgramFolder();

// A program started from a desktop launcher or a terminal may run in any working folder,
// while its assets lie beside the program. When the working folder has no "assets"
// folder but the program's folder has one, the program's folder becomes the working
// folder (logged), so that "::" names, the exclusion list and the packs are found there.
// Returns true when the working folder was changed.
bool UseProgramFolderWhenNoAssets();

} // namespace Velt
