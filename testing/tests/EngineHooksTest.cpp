// The helpers over the engine's log and file layer, and the noise bytes that test data of
// other folders is made from.
#include "core/foundation/Log.h"
#include "core/foundation/files/FileLayer.h"
#include "testing/LogCapture.h"
#include "testing/NoiseBytes.h"
#include "testing/ScopedMemoryFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace VeltTest {
namespace {

TEST(LogCapture, TakesTheMessagesWithoutTimeStampsAndStartsAfresh)
{
    LogCapture log;
    Velt::LogMessage("first");
    Velt::LogMessage("second: with a colon");
    EXPECT_EQ((std::vector<std::string>{"first", "second: with a colon"}), log.Take());
    EXPECT_EQ(std::vector<std::string>{}, log.Take());
    Velt::LogMessage("third");
    EXPECT_EQ(std::vector<std::string>{"third"}, log.Take());
}

TEST(LogCapture, SwitchesTheLogOffAtTheEnd)
{
    {
        LogCapture log;
        EXPECT_FALSE(Velt::GetLogPath().IsEmpty());
    }
    EXPECT_TRUE(Velt::GetLogPath().IsEmpty());
}

// Other tests' images and files are made from these bytes: the sequence must not change.
TEST(NoiseBytes, TheSameSeedGivesTheSameBytes)
{
    EXPECT_EQ((std::vector<std::uint8_t>{60, 71, 209, 170, 98, 159}), NoiseBytes(0).Take(6));
    NoiseBytes stepwise(99);
    const std::vector<std::uint8_t> taken = NoiseBytes(99).Take(4);
    EXPECT_EQ((std::vector<std::uint8_t>{70, 66, 155, 85}), taken);
    for (std::uint8_t byte : taken)
        EXPECT_EQ(byte, stepwise.Next());
    EXPECT_NE(NoiseBytes(1).Take(16), NoiseBytes(2).Take(16));
}

std::string ReadVirtualFile(const char* name)
{
    Velt::TFile* file = Velt::OpenFile(name, Velt::kFileRead);
    if (file == nullptr)
        return "<none>";
    std::string contents(std::size_t(file->GetSize()), '\0');
    const int read = Velt::ReadFileData(file, contents.data(), int(contents.size()));
    Velt::CloseFile(file);
    contents.resize(std::size_t(read > 0 ? read : 0));
    return contents;
}

TEST(ScopedMemoryFile, IsAFileWhileInScope)
{
    const std::uint8_t bytes[] = {'a', 'b', 'c'};
    {
        const ScopedMemoryFile file("Testing/Memory.bin", bytes, sizeof bytes);
        EXPECT_EQ("abc", ReadVirtualFile("testing/memory.bin"));
    }
    EXPECT_EQ("<none>", ReadVirtualFile("testing/memory.bin"));

    // No bytes still make a file, of size 0.
    for (const std::uint8_t* data : {static_cast<const std::uint8_t*>(nullptr), bytes}) {
        const ScopedMemoryFile empty("testing/empty.bin", data, 0);
        EXPECT_EQ("", ReadVirtualFile("testing/empty.bin"));
    }
    EXPECT_EQ("<none>", ReadVirtualFile("testing/empty.bin"));
}

} // namespace
} // namespace VeltTest
