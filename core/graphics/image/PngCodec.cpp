#include "core/graphics/image/PngCodec.h"

#include "core/foundation/TBulkMemory.h"
#include "core/foundation/files/FileLayer.h"
#include "core/graphics/image/TDecodedImage.h"

#include <png.h>

#include <climits>
#include <csetjmp>
#include <cstdlib>
#include <new>
#include <utility>

namespace Velt {

namespace {

const double kScreenGamma = 2.2;
const int kSignatureBytes = 8;

// The largest chunk libpng may allocate for. The chunks read (PLTE, tRNS, gAMA) are a few
// hundred bytes at most; the image data streams through without a chunk buffer.
const png_alloc_size_t kMaxChunkBytes = 64 * 1024;
// Ancillary chunks kept in memory; none are, this only bounds what could be.
const png_uint_32 kMaxCachedChunks = 32;

// libpng's own error handler prints to stderr before it jumps; errors here only end the
// call, so they jump straight back to the call's return point.
void JumpToReturnPoint(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp)
{}

// The state of one load; whatever a library error leaves behind is freed from here.
// outOfMemory tells a load that failed for want of memory from one whose file is at fault.
struct PngReader {
    TFile* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    png_bytepp rows = nullptr;
    TDecodedImage decoded;
    bool outOfMemory = false;
};

// libpng's own blocks (its state, the inflate window, rows of an interlaced picture) come
// through here, so that a refused block marks the load as short of memory.
png_voidp AllocateForReader(png_structp png, png_alloc_size_t bytes)
{
    void* block = TBulkMemory::Allocate(bytes);
    if (block == nullptr)
        static_cast<PngReader*>(png_get_mem_ptr(png))->outOfMemory = true;
    return block;
}

void FreeForReader(png_structp, png_voidp block)
{
    TBulkMemory::Free(block);
}

void ReadFromEngineFile(png_structp png, png_bytep data, size_t length)
{
    TFile* file = static_cast<TFile*>(png_get_io_ptr(png));
    if (length > size_t(INT_MAX) || ReadFileData(file, data, int(length)) != int(length))
        png_error(png, "Read Error");
}

void WriteToEngineFile(png_structp png, png_bytep data, size_t length)
{
    TFile* file = static_cast<TFile*>(png_get_io_ptr(png));
    if (length > size_t(INT_MAX) || WriteFileData(file, data, int(length)) != int(length))
        png_error(png, "Write Error");
}

// The file layer has no flush of its own: data reaches the disk when the file is closed.
// The callback must still be given, or libpng would flush the handle as a stdio stream.
void FlushEngineFile(png_structp)
{}

bool HasPngSignature(TFile* file)
{
    png_byte signature[kSignatureBytes];
    return ReadFileData(file, signature, kSignatureBytes) == kSignatureBytes
        && png_sig_cmp(signature, 0, kSignatureBytes) == 0;
}

// Only the chunks the decoder uses are read: the critical ones, tRNS (which libpng always
// reads) and gAMA. Every other ancillary chunk (text, colour profiles, private chunks) is
// skipped unread whatever length it claims, so that a picture costs memory in proportion
// to its pixels: a 50-byte file claiming a 1.6 GB text chunk made libpng allocate and
// clear all of it.
void ReadOnlyUsedChunks(png_structp png)
{
    static const png_byte kGamma[] = "gAMA";
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_AS_DEFAULT, kGamma, 1);
    png_set_chunk_malloc_max(png, kMaxChunkBytes);
    png_set_chunk_cache_max(png, kMaxCachedChunks);
}

// Every format becomes 8-bit B, G, R, A.
void RequestEnginePixels(png_structp png, png_infop info)
{
    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    if (bitDepth == 16)
        png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE || bitDepth < 8 || png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_expand(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER); // only acts on rows without alpha
    png_set_bgr(png);
    double fileGamma = 0.0;
    if (png_get_gAMA(png, info, &fileGamma))
        png_set_gamma(png, kScreenGamma, fileGamma);
    png_set_interlace_handling(png);
}

// A palette image has alpha once its transparency chunk is expanded; a grey or RGB image
// reports only the alpha channel of its colour type.
bool ReportsAlpha(int fileColorType, int expandedColorType)
{
    if (fileColorType == PNG_COLOR_TYPE_PALETTE)
        return (expandedColorType & PNG_COLOR_MASK_ALPHA) != 0;
    return (fileColorType & PNG_COLOR_MASK_ALPHA) != 0;
}

// Library errors come back to the setjmp here. Nothing local to this function changes
// after it: all state lives in reader, which the caller cleans up.
bool DecodePng(PngReader& reader)
{
    if (setjmp(png_jmpbuf(reader.png)))
        return false;

    png_structp png = reader.png;
    png_infop info = reader.info;
    png_set_read_fn(png, reader.file, ReadFromEngineFile);
    png_set_sig_bytes(png, kSignatureBytes);
    ReadOnlyUsedChunks(png);
    png_read_info(png, info);

    const int fileColorType = png_get_color_type(png, info);
    RequestEnginePixels(png, info);
    png_read_update_info(png, info);

    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const TImagePixelFormat format = ReportsAlpha(fileColorType, png_get_color_type(png, info))
        ? TImagePixelFormat::kBgra
        : TImagePixelFormat::kBgrx;
    if (png_get_rowbytes(png, info) != size_t(width) * 4)
        png_error(png, "Unexpected row size");

    TDecodedImage& decoded = reader.decoded;
    if (!decoded.Allocate(int(width), int(height), format)) {
        reader.outOfMemory = TDecodedImage::IsSizeAllowed(width, height);
        png_error(png, "Image too large");
    }
    reader.rows = static_cast<png_bytepp>(std::malloc(sizeof(png_bytep) * size_t(height)));
    if (reader.rows == nullptr) {
        reader.outOfMemory = true;
        png_error(png, "Visual PNG: out of memory");
    }
    for (int row = 0; row < decoded.GetHeight(); ++row)
        reader.rows[row] = decoded.GetRow(row);

    png_read_image(png, reader.rows);
    png_read_end(png, nullptr);
    return true;
}

// The state of one save.
struct PngWriter {
    TFile* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    png_bytepp rows = nullptr;
};

bool EncodePng(PngWriter& writer, const uint8_t* pixels, int width, int height, int stride)
{
    if (setjmp(png_jmpbuf(writer.png)))
        return false;

    png_structp png = writer.png;
    png_infop info = writer.info;
    png_set_write_fn(png, writer.file, WriteToEngineFile, FlushEngineFile);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
        PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_set_bgr(png);

    writer.rows = static_cast<png_bytepp>(std::malloc(sizeof(png_bytep) * size_t(height)));
    if (writer.rows == nullptr)
        png_error(png, "Visualpng: Out of memory");
    for (int row = 0; row < height; ++row)
        writer.rows[row] = const_cast<png_bytep>(pixels + ptrdiff_t(row) * stride);

    png_write_image(png, writer.rows);
    png_write_end(png, info);
    return true;
}

} // namespace

bool LoadPngImage(const char* path, TDecodedImage& image)
{
    PngReader reader;
    reader.file = OpenFile(path, kFileRead);
    if (reader.file == nullptr)
        return false;
    bool loaded = false;
    if (HasPngSignature(reader.file)) {
        reader.png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, JumpToReturnPoint,
            IgnoreWarning, &reader, AllocateForReader, FreeForReader);
        if (reader.png != nullptr)
            reader.info = png_create_info_struct(reader.png);
        if (reader.info != nullptr)
            loaded = DecodePng(reader);
        png_destroy_read_struct(&reader.png, &reader.info, nullptr);
    }
    std::free(reader.rows);
    CloseFile(reader.file);
    if (!loaded && reader.outOfMemory)
        throw std::bad_alloc();
    if (!loaded)
        return false;
    image = std::move(reader.decoded);
    return true;
}

bool SavePngImage(const char* path, const uint8_t* pixels, int width, int height, int stride)
{
    if (pixels == nullptr)
        return false;
    PngWriter writer;
    writer.file = OpenFile(path, kFileWrite);
    if (writer.file == nullptr)
        return false;
    bool saved = false;
    writer.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpToReturnPoint, IgnoreWarning);
    if (writer.png != nullptr)
        writer.info = png_create_info_struct(writer.png);
    if (writer.info != nullptr)
        saved = EncodePng(writer, pixels, width, height, stride);
    png_destroy_write_struct(&writer.png, &writer.info);
    std::free(writer.rows);
    CloseFile(writer.file);
    return saved;
}

} // namespace Velt
