/*
 * Checks the text form of the machine id and that it stays the same between calls, both for the
 * normal way and for the one that keeps random bytes in a folder.
 */
#include "core/foundation/MachineId.h"

#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The range 0x21 to 0x7e leaves out the space. Bytes from 0x80 up fail whether char is signed or
// not.
bool IsPrintableId(const Velt::TString& id)
{
    if (id.ByteLength() != 16) {
        return false;
    }
    for (const char* c = id.c_str(); *c != '\0'; ++c) {
        if (*c < 0x21 || *c > 0x7e) {
            return false;
        }
    }
    return true;
}

TEST(MachineIdTest, IsSixteenPrintableCharactersAndTheSameOnEveryStart)
{
    VeltTest::TempFolder folder;
    const Velt::TString first = Velt::MakeMachineId(folder.Path().c_str());
    EXPECT_TRUE(IsPrintableId(first)) << first.c_str();
    EXPECT_EQ(first, Velt::MakeMachineId(folder.Path().c_str()));
}

TEST(MachineIdTest, WithoutAnInterfaceTheRandomBytesAreKeptInTheUserFolder)
{
    VeltTest::TempFolder folder;
    VeltTest::TempFolder other;
    const Velt::TString kept = Velt::MakeKeptMachineId(folder.Path().c_str());
    EXPECT_TRUE(IsPrintableId(kept)) << kept.c_str();
    // The 8 bytes kept here give 2 characters each, the 16 of the id.
    EXPECT_EQ(8u, std::filesystem::file_size(folder.Path() + "/machineid.dat"));
    EXPECT_EQ(kept, Velt::MakeKeptMachineId(folder.Path().c_str()));
    EXPECT_NE(kept, Velt::MakeKeptMachineId(other.Path().c_str()));
    // Without a folder nothing can be kept, so two calls differ.
    EXPECT_NE(Velt::MakeKeptMachineId(""), Velt::MakeKeptMachineId(""));
}

TEST(MachineIdTest, EachByteGivesTwoCharactersOfItsOwnRange)
{
    const unsigned char bytes[8] = {0x00, 0xff, 0x12, 0xab, 0x7f, 0x80, 0x01, 0xf0};
    // The high half of a byte picks from 'A' to 'P' and the low half from 'a' to 'p': 0x12 gives
    // "Bc", 0xab gives "Kl".
    EXPECT_STREQ("AaPpBcKlHpIaAbPa", Velt::MachineIdFromBytes(bytes).c_str());
}

} // namespace
