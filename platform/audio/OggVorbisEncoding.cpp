/*
 * Turns interleaved 16-bit samples into an Ogg Vorbis stream in memory. The three header packets
 * are written first, then the samples go to the encoder block by block, and DrainEncoder moves
 * what is ready from encoder to packets to pages after each block. An end mark and a last flush
 * push out what the encoder and the Ogg stream still hold.
 */
#include "platform/audio/OggVorbisEncoding.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace Velt {

namespace {

constexpr int kFramesPerBlock = 1024;
// The most a sound file of the game may hold (7.1 surround).
constexpr int kMaxChannels = 8;

void AppendPage(std::vector<std::uint8_t>& out, const ogg_page& page)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// Moves finished packets into pages; with flush, also the last partial page.
void DrainEncoder(
    vorbis_dsp_state& dsp, vorbis_block& block, ogg_stream_state& stream, std::vector<std::uint8_t>& out)
{
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        // No packet is taken here: the null argument leaves the block to the bitrate management,
        // which hands out the packets below.
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
            ogg_stream_packetin(&stream, &packet);
            // pageout gives a page only when enough data has gathered, so the rest stays in the
            // stream for a later call or the final flush.
            while (ogg_stream_pageout(&stream, &page) != 0) {
                AppendPage(out, page);
            }
        }
    }
}

} // namespace

std::vector<std::uint8_t> EncodeOggVorbis(const std::vector<std::int16_t>& samples, int channels,
    int samplesPerSecond, float quality, int serialNumber)
{
    std::vector<std::uint8_t> out;
    // Checked first, as the channel count is also the divisor for the frame count below.
    if (channels < 1 || channels > kMaxChannels) {
        return out;
    }
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, samplesPerSecond, quality) != 0) {
        // Only info has been initialised at this point, so it alone is cleared.
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serialNumber);

    ogg_packet header;
    ogg_packet commentHeader;
    ogg_packet codeHeader;
    // A Vorbis stream must begin with these three packets in this order: identification, comments,
    // codebooks.
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    // Flushing forces the headers out even on a part-filled page, so that the audio starts on a
    // new page as the format demands.
    while (ogg_stream_flush(&stream, &page) != 0) {
        AppendPage(out, page);
    }

    // An incomplete last frame is dropped: 5 samples in stereo make 2 frames. Empty input makes
    // none and gives a stream without sound.
    const std::size_t frames = samples.size() / std::size_t(channels);
    for (std::size_t start = 0; start < frames; start += kFramesPerBlock) {
        // The last block may be shorter: 2500 frames go in as 1024, 1024 and 452.
        const int count = int(std::min<std::size_t>(kFramesPerBlock, frames - start));
        float** buffer = vorbis_analysis_buffer(&dsp, count);
        for (int i = 0; i < count; ++i) {
            for (int c = 0; c < channels; ++c) {
                // The encoder wants one float array per channel. Dividing by 32768 maps -32768 to
                // -1.0 and 32767 to just under 1.0.
                buffer[c][i]
                    = float(samples[(start + std::size_t(i)) * std::size_t(channels) + std::size_t(c)])
                    / 32768.0f;
            }
        }
        vorbis_analysis_wrote(&dsp, count);
        DrainEncoder(dsp, block, stream, out);
    }
    // A count of zero tells the encoder that the input has ended, so it releases its remaining
    // blocks and marks the last packet as the end of the stream.
    vorbis_analysis_wrote(&dsp, 0);
    DrainEncoder(dsp, block, stream, out);
    while (ogg_stream_flush(&stream, &page) != 0) {
        AppendPage(out, page);
    }

    // Cleared in reverse order of setup, because the block refers to the dsp state and that refers
    // to info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

} // namespace Velt
