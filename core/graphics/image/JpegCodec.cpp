#include "core/graphics/image/JpegCodec.h"

#include "core/foundation/Log.h"
#include "core/foundation/files/FileLayer.h"
#include "core/graphics/image/TDecodedImage.h"

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <new>
#include <utility>

#include <jerror.h>
#include <jpeglib.h>

namespace Velt {

namespace {

const long kDecodeMemoryLimit = 16L * 1024 * 1024;
const int kFileBufferBytes = 4096;

// The standard error manager with its messages sent to the engine log and its fatal exit
// turned into a jump back to the call that armed returnPoint.
struct JpegErrors {
    jpeg_error_mgr manager;
    jmp_buf returnPoint;
};

void LogLibraryMessage(j_common_ptr codec)
{
    char text[JMSG_LENGTH_MAX];
    (*codec->err->format_message)(codec, text);
    LogMessage(TString::Format("%s", text));
}

void ExitToReturnPoint(j_common_ptr codec)
{
    (*codec->err->output_message)(codec);
    longjmp(reinterpret_cast<JpegErrors*>(codec->err)->returnPoint, 1);
}

jpeg_error_mgr* InitErrors(JpegErrors& errors)
{
    jpeg_error_mgr* manager = jpeg_std_error(&errors.manager);
    manager->output_message = LogLibraryMessage;
    manager->error_exit = ExitToReturnPoint;
    return manager;
}

// Data source reading the engine file in blocks.
struct EngineSource {
    jpeg_source_mgr manager;
    TFile* file;
    bool startOfFile;
    JOCTET buffer[kFileBufferBytes];
};

EngineSource* SourceOf(j_decompress_ptr codec)
{
    return reinterpret_cast<EngineSource*>(codec->src);
}

void StartSource(j_decompress_ptr codec)
{
    SourceOf(codec)->startOfFile = true;
}

// A file that ends before every row was produced is an error: the library would
// otherwise pad the image with grey and call it a success. Past the last row, a missing
// end marker is forgiven as the standard source does.
boolean FillSourceBuffer(j_decompress_ptr codec)
{
    EngineSource* source = SourceOf(codec);
    int count = ReadFileData(source->file, source->buffer, kFileBufferBytes);
    if (count <= 0) {
        if (source->startOfFile)
            ERREXIT(codec, JERR_INPUT_EMPTY);
        if (codec->output_height == 0 || codec->output_scanline < codec->output_height)
            ERREXIT(codec, JERR_INPUT_EOF);
        WARNMS(codec, JWRN_JPEG_EOF);
        source->buffer[0] = JOCTET(0xFF);
        source->buffer[1] = JOCTET(JPEG_EOI);
        count = 2;
    }
    source->manager.next_input_byte = source->buffer;
    source->manager.bytes_in_buffer = size_t(count);
    source->startOfFile = false;
    return TRUE;
}

void SkipSourceData(j_decompress_ptr codec, long count)
{
    jpeg_source_mgr* manager = codec->src;
    if (count <= 0)
        return;
    while (count > long(manager->bytes_in_buffer)) {
        count -= long(manager->bytes_in_buffer);
        (*manager->fill_input_buffer)(codec);
    }
    manager->next_input_byte += count;
    manager->bytes_in_buffer -= size_t(count);
}

void EndSource(j_decompress_ptr)
{}

void AttachSource(EngineSource& source, TFile* file, j_decompress_ptr codec)
{
    source.manager.init_source = StartSource;
    source.manager.fill_input_buffer = FillSourceBuffer;
    source.manager.skip_input_data = SkipSourceData;
    source.manager.resync_to_restart = jpeg_resync_to_restart;
    source.manager.term_source = EndSource;
    source.manager.bytes_in_buffer = 0;
    source.manager.next_input_byte = nullptr;
    source.file = file;
    source.startOfFile = true;
    codec->src = &source.manager;
}

// Data destination writing the engine file in blocks.
struct EngineDestination {
    jpeg_destination_mgr manager;
    TFile* file;
    JOCTET buffer[kFileBufferBytes];
};

EngineDestination* DestinationOf(j_compress_ptr codec)
{
    return reinterpret_cast<EngineDestination*>(codec->dest);
}

void StartDestination(j_compress_ptr codec)
{
    EngineDestination* destination = DestinationOf(codec);
    destination->manager.next_output_byte = destination->buffer;
    destination->manager.free_in_buffer = kFileBufferBytes;
}

void WriteDestinationBytes(j_compress_ptr codec, int count)
{
    EngineDestination* destination = DestinationOf(codec);
    if (count > 0 && WriteFileData(destination->file, destination->buffer, count) != count)
        ERREXIT(codec, JERR_FILE_WRITE);
}

boolean EmptyDestinationBuffer(j_compress_ptr codec)
{
    WriteDestinationBytes(codec, kFileBufferBytes);
    StartDestination(codec);
    return TRUE;
}

void EndDestination(j_compress_ptr codec)
{
    WriteDestinationBytes(codec, kFileBufferBytes - int(DestinationOf(codec)->manager.free_in_buffer));
}

void AttachDestination(EngineDestination& destination, TFile* file, j_compress_ptr codec)
{
    destination.manager.init_destination = StartDestination;
    destination.manager.empty_output_buffer = EmptyDestinationBuffer;
    destination.manager.term_destination = EndDestination;
    destination.file = file;
    codec->dest = &destination.manager;
}

// The state of one load; whatever a library error leaves behind is freed from here.
struct JpegReader {
    TFile* file = nullptr;
    jpeg_decompress_struct codec{};
    JpegErrors errors{};
    EngineSource source{};
    TDecodedImage decoded;
};

// Library errors come back to the setjmp here. Nothing local to this function changes
// after it: all state lives in reader, which the caller cleans up.
bool DecodeJpeg(JpegReader& reader)
{
    if (setjmp(reader.errors.returnPoint))
        return false;

    j_decompress_ptr codec = &reader.codec;
    codec->err = InitErrors(reader.errors);
    jpeg_create_decompress(codec);
    codec->mem->max_memory_to_use = kDecodeMemoryLimit;
    AttachSource(reader.source, reader.file, codec);
    jpeg_read_header(codec, TRUE);
    // The library writes B, G, R and an alpha of 255 straight into the buffer.
    codec->out_color_space = JCS_EXT_BGRA;

    if (!TDecodedImage::IsSizeAllowed(codec->image_width, codec->image_height))
        ERREXIT1(codec, JERR_IMAGE_TOO_BIG, unsigned(TDecodedImage::kMaxSide));
    // Unzeroed: every row is written below, or the load fails and the picture is dropped
    // (a file that ends early fails in FillSourceBuffer).
    TDecodedImage& decoded = reader.decoded;
    if (!decoded.AllocateUnfilled(
            int(codec->image_width), int(codec->image_height), TImagePixelFormat::kBgrx))
        ERREXIT1(codec, JERR_OUT_OF_MEMORY, 0);

    jpeg_start_decompress(codec);
    if (int(codec->output_width) != decoded.GetWidth() || int(codec->output_height) != decoded.GetHeight()
        || codec->output_components != 4)
        ERREXIT(codec, JERR_BUFFER_SIZE);
    while (codec->output_scanline < codec->output_height) {
        JSAMPROW row = decoded.GetRow(int(codec->output_scanline));
        jpeg_read_scanlines(codec, &row, 1);
    }
    jpeg_finish_decompress(codec);
    return true;
}

// The state of one save.
struct JpegWriter {
    TFile* file = nullptr;
    jpeg_compress_struct codec{};
    JpegErrors errors{};
    EngineDestination destination{};
};

int LibraryQuality(float quality)
{
    if (!(quality > 0.0f)) // also NaN
        return 0;
    return quality >= 1.0f ? 100 : int(quality * 100.0f);
}

bool EncodeJpeg(JpegWriter& writer, float quality, int width, int height, int stride, const uint8_t* pixels)
{
    if (setjmp(writer.errors.returnPoint))
        return false;

    j_compress_ptr codec = &writer.codec;
    codec->err = InitErrors(writer.errors);
    jpeg_create_compress(codec);
    codec->image_width = JDIMENSION(width);
    codec->image_height = JDIMENSION(height);
    codec->input_components = 4;
    codec->in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(codec);
    jpeg_set_quality(codec, LibraryQuality(quality), TRUE);
    AttachDestination(writer.destination, writer.file, codec);

    jpeg_start_compress(codec, TRUE);
    while (codec->next_scanline < codec->image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(pixels + ptrdiff_t(codec->next_scanline) * stride);
        jpeg_write_scanlines(codec, &row, 1);
    }
    jpeg_finish_compress(codec);
    return true;
}

} // namespace

bool LoadJpegImage(const char* path, TDecodedImage& image)
{
    JpegReader reader;
    reader.file = OpenFile(path, kFileRead);
    if (reader.file == nullptr)
        return false;
    const bool loaded = DecodeJpeg(reader);
    jpeg_destroy_decompress(&reader.codec);
    CloseFile(reader.file);
    if (!loaded && reader.errors.manager.msg_code == JERR_OUT_OF_MEMORY)
        throw std::bad_alloc();
    if (!loaded)
        return false;
    image = std::move(reader.decoded);
    return true;
}

bool SaveJpegImage(const char* path, float quality, int width, int height, int stride, const uint8_t* pixels)
{
    if (pixels == nullptr || width <= 0 || height <= 0)
        return false;
    JpegWriter writer;
    writer.file = OpenFile(path, kFileWrite);
    if (writer.file == nullptr)
        return false;
    const bool saved = EncodeJpeg(writer, quality, width, height, stride, pixels);
    jpeg_destroy_compress(&writer.codec);
    CloseFile(writer.file);
    return saved;
}

} // namespace Velt
