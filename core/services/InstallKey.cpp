/*
 * Derives the keys that identify an installation, from a marker file if it opens and otherwise
 * from a setting. ComputeInstallKeys picks the current key and collects in formerKeys the other
 * keys the same installation could have had. Text is lowercased before it is encrypted, so case
 * does not change a key.
 */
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

// The file's text, up to its first NUL, when it opens; else false.
bool ReadInstallText(TString& text)
{
    TFile* file = OpenFile(kInstallFileName, kFileRead);
    if (file == nullptr)
        return false;
    std::vector<char> bytes(kMaxInstallTextBytes);
    const int count = ReadFileData(file, bytes.data(), int(bytes.size()));
    CloseFile(file);
    // An empty or failed read gives empty text but still counts as a file that opened, so the
    // caller does not fall back to the setting.
    const int length = count > 0 ? int(strnlen(bytes.data(), std::size_t(count))) : 0;
    text = TString(bytes.data(), length);
    return true;
}

bool IsBlank(char byte)
{
    return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n' || byte == '\v' || byte == '\f';
}

TString WithoutSurroundingBlanks(const TString& text)
{
    const char* bytes = text.c_str();
    int start = 0;
    int end = text.ByteLength();
    while (start < end && IsBlank(bytes[start]))
        ++start;
    while (end > start && IsBlank(bytes[end - 1]))
        --end;
    return TString(bytes + start, end - start);
}

TString FolderInstallKey(TDataCipher& cipher)
{
    TString setting = GetSetting(TSettingKeys::kInstallKey, "");
    if (setting.IsEmpty())
        setting = kUnknownInstall;
    return EncryptInstallText(cipher, setting);
}

} // namespace

TString EncryptInstallText(TDataCipher& cipher, const TString& text)
{
    TString lower = text;
    lower.MakeLower();
    return cipher.EncryptString(lower);
}

TInstallKeys ComputeInstallKeys(TDataCipher& cipher, const TString& lastKey, bool hasLastKey)
{
    TInstallKeys keys;
    const TString folderKey = FolderInstallKey(cipher);
    TString text;
    if (!ReadInstallText(text)) {
        // Without the file the setting's key is current, and the last key is only reported.
        keys.key = folderKey;
        if (hasLastKey)
            keys.lastStartKey = lastKey;
        return keys;
    }
    keys.formerKeys.push_back(folderKey);
    const TString marker = WithoutSurroundingBlanks(text);
    // A blank file keeps the last key, or else the plain word "unknown", which is not encrypted
    // here.
    keys.key = !marker.IsEmpty() ? EncryptInstallText(cipher, marker)
        : hasLastKey             ? lastKey
                                 : TString(kUnknownInstall);
    // For " Ab\n" the key comes from "ab", and the key of the untrimmed " ab\n" is listed as a
    // former one.
    if (marker != text)
        keys.formerKeys.push_back(EncryptInstallText(cipher, text));
    return keys;
}

} // namespace Velt
