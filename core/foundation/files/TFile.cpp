#include "core/foundation/files/TFile.h"

#include "core/foundation/files/FileLayer.h"
#include "core/foundation/files/FileRegistry.h"
#include "core/foundation/files/TDiskFileData.h"
#include "core/foundation/files/TFlatFileMap.h"
#include "core/foundation/files/TMemoryFile.h"
#include "core/foundation/files/TStringFileData.h"

namespace Velt {

namespace {

std::unique_ptr<TFileData> MakeStorage(const TFileTarget& target, int mode)
{
    switch (target.kind) {
    case TFileTarget::kPackEntry:
        return std::make_unique<TFlatFileMap>();
    case TFileTarget::kMemoryBlock:
        return std::make_unique<TMemoryFile>();
    case TFileTarget::kNativePath:
        break;
    }
    if (mode >= kFileWrite)
        CreateFoldersForWrite(target.name);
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
    data.reset();
    if (name == "buffer:") {
        data = std::make_unique<TStringFileData>();
        data->Open(TString(), mode);
        return true;
    }
    TFileTarget target;
    if (!ResolveFileTarget(name, mode < kFileWrite, target))
        return false;
    std::unique_ptr<TFileData> storage = MakeStorage(target, mode);
    if (!storage->Open(target.name, mode))
        return false;
    data = std::move(storage);
    return true;
}

void TFile::Close()
{
    data.reset();
}

bool TFile::IsEof()
{
    return data == nullptr || data->IsEof();
}

void TFile::Seek(long offset, int origin)
{
    if (data != nullptr)
        data->Seek(offset, origin);
}

long TFile::GetSize()
{
    return data != nullptr ? data->GetSize() : 0;
}

long TFile::Tell()
{
    return data != nullptr ? data->Tell() : -1;
}

int TFile::Read(void* buffer, int count)
{
    return data != nullptr ? data->Read(buffer, count) : 0;
}

int TFile::Write(const void* buffer, int count)
{
    return data != nullptr ? data->Write(buffer, count) : 0;
}

void TFile::UngetByte()
{
    if (data != nullptr)
        data->UngetByte();
}

void* TFile::GetBuffer()
{
    return data != nullptr ? data->GetBuffer() : nullptr;
}

} // namespace Velt
