/*
 * Splits the attachment text once into a handle and packed numbers, from which the level queries
 * later take a byte and turn it into a tray point.
 */
#include "game/shop/stations/ConveyorAttachment.h"

using namespace Velt;

VG_DEFINE_ROOT_CLASS(ConveyorAttachment);

namespace {

// The tray point that no attachment byte chooses; higher points move one up past it.
constexpr int kSkippedTrayPoint = 4;

} // namespace

ConveyorAttachment::ConveyorAttachment(const TString& value)
{
    int separator = value.FindChar('_');
    m_handle = separator < 0 ? value : value.Mid(0, separator);
    // Each pass reads the number behind the current separator, then finds the next one. Once none
    // is left, the remaining words keep their initial 0.
    for (int& word : m_words) {
        if (separator < 0) {
            break;
        }
        word = value.ToInt(separator + 1);
        separator = value.FindChar('_', 0, separator + 1);
    }
}

int ConveyorAttachment::ByteForLevel(int playLevel) const
{
    if (playLevel < 0 || playLevel >= kLevels) {
        return 0;
    }
    // Level 6, for example, reads number 1 shifted right by 16 bits. The unsigned type makes the
    // shift fill with zeros even for a negative number.
    const unsigned word = unsigned(m_words[std::size_t(playLevel / 4)]);
    return int((word >> (8 * (playLevel % 4))) & 255u);
}

int ConveyorAttachment::PointForLevel(int playLevel) const
{
    return PointForByte(ByteForLevel(playLevel));
}

int ConveyorAttachment::PointForByte(int byte)
{
    int point = 0;
    // Counts the thresholds reached: byte 16 passes 2, 4, 8 and 16, and that 4 becomes point 5
    // below. Bytes 0 and 1 both give 0.
    for (int bit = 2; bit <= 128; bit *= 2) {
        point += byte >= bit ? 1 : 0;
    }
    return point >= kSkippedTrayPoint ? point + 1 : point;
}
