#include "core/services/InstallKey.h"

#include "core/foundation/TDataCipher.h"
#include "core/foundation/TSettingKeys.h"
#include "core/foundation/TSettings.h"
#include "core/foundation/files/FileLayer.h"

#include <cstring>
#include <vector>

namespace Velt {

namespace {

const char kInstallFileName[] = "install.txt";
const char kUnknownInstall[] = "unknown";

// The file's text and whether it holds any byte, when it opens; else false.
bool ReadInstallText(TString& text, bool& isEmpty)
{
    TFile* file = OpenFile(kInstallFileName, kFileRead);
    if (file == nullptr)
        return false;
    std::vector<char> bytes(kMaxInstallTextBytes);
    const int count = ReadFileData(file, bytes.data(), int(bytes.size()));
    CloseFile(file);
    const int length = count > 0 ? int(strnlen(bytes.data(), std::size_t(count))) : 0;
    text = TString(bytes.data(), length);
    isEmpty = count <= 0;
    return true;
}

} // namespace

TString EncryptInstallText(TDataCipher& cipher, const TString& text)
{
    TString lower = text;
    lower.MakeLower();
    return cipher.EncryptString(lower);
}

TString ComputeInstallKey(TDataCipher& cipher, const TString& lastKey, bool hasLastKey)
{
    TString text;
    bool isEmpty = true;
    if (ReadInstallText(text, isEmpty)) {
        if (!isEmpty)
            return EncryptInstallText(cipher, text);
        return hasLastKey ? lastKey : TString(kUnknownInstall);
    }
    return ComputeFolderInstallKey(cipher);
}

TString ComputeFolderInstallKey(TDataCipher& cipher)
{
    TString setting = GetSetting(TSettingKeys::kInstallKey, "");
    if (setting.IsEmpty())
        setting = kUnknownInstall;
    return EncryptInstallText(cipher, setting);
}

} // namespace Velt
