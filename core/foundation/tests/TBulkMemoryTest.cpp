#include "core/foundation/TBulkMemory.h"

#include <gtest/gtest.h>

#include <cstddef>

using namespace Velt;

namespace {

// Lifts the refusal at the end of a test.
class TBulkMemoryTest : public ::testing::Test {
protected:
    void TearDown() override { TBulkMemory::RefuseFrom(0); }
};

// Gets a block of bytes in both ways, zeroed as count x size; true when both came.
bool BothCome(std::size_t count, std::size_t size)
{
    void* plain = TBulkMemory::Allocate(count * size);
    void* zeroed = TBulkMemory::AllocateZeroed(count, size);
    const bool came = plain != nullptr && zeroed != nullptr;
    TBulkMemory::Free(plain);
    TBulkMemory::Free(zeroed);
    return came;
}

} // namespace

// A refusal holds from its size on, in bytes however the block is counted, until it is
// lifted.
TEST_F(TBulkMemoryTest, BlocksFromTheRefusedSizeOnDoNotCome)
{
    TBulkMemory::RefuseFrom(4096);
    const struct {
        int line;
        std::size_t count;
        std::size_t size;
        bool comes;
    } cases[] = {
        {__LINE__, 4095, 1, true},  // 4095 bytes
        {__LINE__, 1023, 4, true},  // 4092 bytes
        {__LINE__, 4096, 1, false}, // 4096 bytes
        {__LINE__, 1024, 4, false}, // 4096 bytes
        {__LINE__, 1025, 4, false}, // 4100 bytes
        {__LINE__, 683, 6, false},  // 4098 bytes
        {__LINE__, 682, 6, true},   // 4092 bytes
    };
    for (const auto& row : cases) {
        EXPECT_EQ(row.comes, BothCome(row.count, row.size)) << "row at line " << row.line;
    }
    TBulkMemory::RefuseFrom(0);
    EXPECT_TRUE(BothCome(1024, 4));
}
