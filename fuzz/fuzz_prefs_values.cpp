// Drives the preferences database (kept in memory: no user folder is set) with an
// "install.txt" and a sequence of reads, writes, deletions and changes of the current
// profile taken from the input, and decrypts arbitrary bytes as stored values. A value
// written must read back as written (up to its first NUL) for the same user.
#include "core/foundation/TDataCipher.h"
#include "core/foundation/TSettings.h"
#include "core/foundation/files/FileLayer.h"
#include "core/services/PrefsValues.h"
#include "core/services/TPrefsDB.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const int kMaxProfile = 7;
const int kMaxOperations = 64;

// Reads the input front to back: bytes, and texts of a length byte plus that many bytes.
class InputReader {
public:
    InputReader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool AtEnd() const { return m_position >= m_size; }
    std::uint8_t Byte() { return AtEnd() ? 0 : m_data[m_position++]; }
    std::string Text()
    {
        std::size_t length = Byte() % 24;
        length = std::min(length, m_size - std::min(m_position, m_size));
        std::string text(reinterpret_cast<const char*>(m_data + m_position), length);
        m_position += length;
        return text.substr(0, std::strlen(text.c_str())); // engine texts end at a NUL
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_position = 0;
};

void RunOperations(InputReader& input)
{
    Velt::TPrefsDB prefs(input.Byte() & 1);
    for (int i = 0; i < kMaxOperations && !input.AtEnd(); ++i) {
        const std::uint8_t operation = input.Byte();
        const int user = int(input.Byte() % (kMaxProfile + 3)) - 2;
        const Velt::TString key = input.Text().c_str();
        switch (operation % 4) {
        case 0: {
            // "curuser" takes numbers only (below); a text there could name any profile.
            const Velt::TString value = input.Text().c_str();
            if (key.Compare("curuser", Velt::TStringSearchFlags::kNoCase) == 0)
                break;
            prefs.SetString(key, value, user, operation & 4);
            if (prefs.GetString(key, "default", user) != value)
                std::abort();
            break;
        }
        case 1:
            prefs.GetString(key, "default", user);
            break;
        case 2:
            prefs.DeleteUser(user);
            break;
        default:
            if (prefs.GetCurrentUserIndex() < -1)
                std::abort();
            prefs.SetInt("curuser", user, Velt::TPrefsDB::kGlobalPrefs, false);
            break;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Velt::TDataCipher cipher("FUZZKEY42");
    Velt::DecryptPrefsValue(cipher, std::vector<std::uint8_t>(data, data + size));

    Velt::SetVirtualFolders("", "", "");
    Velt::SetSetting("encryptionkey", "FUZZKEY42");
    InputReader input(data, size);
    const std::uint8_t installChoice = input.Byte();
    const std::string installText = input.Text();
    if (installChoice & 1)
        Velt::RegisterMemoryFile("install.txt", installText.data(), int(installText.size()));
    else
        Velt::SetSetting("installkey", installText.c_str());
    RunOperations(input);
    Velt::RegisterMemoryFile("install.txt", nullptr, 0);
    Velt::ClearFileRegistry();
    return 0;
}
