/*
 * Opening a virtual name turns it into a resolved target, picks the storage class that fits that
 * target and opens it there. The handle takes ownership only after the storage has opened, so a
 * non-null pointer means an open storage, and the other operations forward to it after a null
 * check. Closing destroys the storage object.
 */
#include "core/foundation/files/TFile.h"

#include "core/foundation/files/FilePaths.h"
#include "core/foundation/files/FileRegistry.h"
#include "core/foundation/files/TDiskFileData.h"
#include "core/foundation/files/TFlatFileMap.h"
#include "core/foundation/files/TMemoryFile.h"
#include "core/foundation/files/TPathResolver.h"
#include "core/foundation/files/TStringFileData.h"

namespace Velt {

namespace {

// Creates the missing folders along a native file path (not the file itself), starting
// after its first existingLength bytes (a folder known to exist) or else at the start.
void CreateFoldersForWrite(const TString& path, int existingLength)
{
    const char* text = path.c_str();
    // Each "/" ends one folder, taken from left to right so that a parent exists before its child.
    // For "/data/a/b.txt" with length 5, "/data" and then "/data/a" are tested; "b.txt" has no "/"
    // after it and is left alone. Index 0 is skipped because the text before a leading "/" is
    // empty.
    for (int i = existingLength; text[i] != '\0'; ++i) {
        if (text[i] != '/' || i == 0)
            continue;
        TString folder(text, i);
        if (!NativeFileExists(folder, kNativeReadableAndWritable))
            CreateNativeFolder(folder);
    }
}

std::unique_ptr<TFileData> MakeStorage(const TPathResolver::TResult& resolved, int mode)
{
    if (resolved.kind == TPathResolver::TResult::kNothing)
        return nullptr;
    if (resolved.kind == TPathResolver::TResult::kGrowableBuffer)
        return std::make_unique<TStringFileData>();
    switch (resolved.target.kind) {
    case TFileTarget::kPackEntry:
        return std::make_unique<TFlatFileMap>();
    case TFileTarget::kMemoryBlock:
        return std::make_unique<TMemoryFile>();
    case TFileTarget::kNativePath:
        break;
    }
    // This has to come before the open, since fopen creates a file but not the folders above it.
    if (mode >= kFileWrite)
        CreateFoldersForWrite(resolved.target.name, resolved.existingFolderLength);
    return std::make_unique<TDiskFileData>();
}

} // namespace

TFile::TFile()
{
    EnsureFileRegistryLocks();
}

TFile::~TFile() = default;

bool TFile::Open(const TString& name, int mode)
{
    // The old storage goes first, so a failed open leaves the handle closed instead of on its
    // previous file.
    m_data.reset();
    const TPathResolver::TResult resolved = TPathResolver::ResolveForOpen(name, mode);
    std::unique_ptr<TFileData> storage = MakeStorage(resolved, mode);
    // A growable buffer has no target name: it opens with the empty one.
    if (storage == nullptr || !storage->Open(resolved.target.name, mode))
        return false;
    m_data = std::move(storage);
    return true;
}

void TFile::Close()
{
    m_data.reset();
}

bool TFile::IsEof()
{
    return m_data == nullptr || m_data->IsEof();
}

void TFile::Seek(long offset, int origin)
{
    if (m_data != nullptr)
        m_data->Seek(offset, origin);
}

long TFile::GetSize()
{
    return m_data != nullptr ? m_data->GetSize() : 0;
}

long TFile::Tell()
{
    return m_data != nullptr ? m_data->Tell() : -1;
}

int TFile::Read(void* buffer, int count)
{
    return m_data != nullptr ? m_data->Read(buffer, count) : 0;
}

int TFile::Write(const void* buffer, int count)
{
    return m_data != nullptr ? m_data->Write(buffer, count) : 0;
}

void TFile::UngetByte()
{
    if (m_data != nullptr)
        m_data->UngetByte();
}

void* TFile::GetBuffer()
{
    return m_data != nullptr ? m_data->GetBuffer() : nullptr;
}

} // namespace Velt
