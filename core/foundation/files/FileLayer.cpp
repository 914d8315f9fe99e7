/*
 * Offers path lookup and stdio-style file calls as free functions over TPathResolver and TFile.
 * Handles from OpenFile belong to the caller until CloseFile deletes them. The read, write, seek
 * and state calls use the handle unchecked, so it must not be null.
 */
#include "core/foundation/files/FileLayer.h"

#include "core/foundation/files/TPathResolver.h"

namespace Velt {

void SetVirtualFolders(const TString& user, const TString& common, const TString& desktop)
{
    TPathResolver::SetFolders(user, common, desktop);
}

void GetVirtualFolders(TString& user, TString& common, TString& desktop)
{
    TPathResolver::GetFolders(user, common, desktop);
}

TString ResolveFilePath(const TString& virtualPath, bool mustExist)
{
    return TPathResolver::Resolve(virtualPath, mustExist).target.name;
}

TFile* OpenFile(const TString& path, int mode)
{
    TFile* file = new TFile;
    // A handle that failed to open is deleted here, so callers never receive one.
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
    // Unsigned, so that a 0xFF byte returns 255 and stays distinct from -1.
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
    return TPathResolver::Resolve(path, true).IsFound();
}

int FileExists(const char* path)
{
    // The explicit TString selects the other overload; passing path itself would call this
    // function again without end.
    return FileExists(TString(path)) ? 1 : 0;
}

} // namespace Velt
