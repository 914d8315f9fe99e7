// Image decoding through the engine (file layer, error return points, pixel layout) against
// the bare library calls on the same bytes in memory: the engine's overhead per decode.
// The images are made here: 512 x 512, smooth colours with some noise, as PNG (RGB with
// alpha) and JPEG (quality 85), and the same pattern as a 2048 x 2048 JPEG.
// BM_EngineJpegLoad reports the counter "ratio": its CPU time over that of the bare libjpeg
// decode of the same bytes, both timed in the same run.
#include "BenchCommon.h"

#include "core/foundation/files/FileLayer.h"
#include "core/graphics/image/JpegCodec.h"
#include "core/graphics/image/PngCodec.h"
#include "core/graphics/image/TDecodedImage.h"

#include <benchmark/benchmark.h>

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <jpeglib.h>

using namespace Velt;

namespace {

// EncodePng and the default of SetPixelCounters take this side for granted, so a PNG of another
// size would need both changed.
constexpr int kSide = 512;
constexpr int kLargeSide = 2048;

// The seed is fixed and runs on from row to row, so each call with the same side yields the same
// bytes and runs decode equal images.
std::vector<uint8_t> MakeRgbaPixels(int side)
{
    std::vector<uint8_t> pixels(size_t(side) * side * 4);
    uint32_t seed = 17;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // The unsigned product wraps modulo 2^32, which is well defined and part of the
            // sequence.
            seed = seed * 1664525u + 1013904223u;
            // Keeps the top three bits, so the noise is 0 to 7.
            const int noise = int(seed >> 29);
            uint8_t* p = &pixels[(size_t(y) * side + size_t(x)) * 4];
            // The mask wraps the sum into a byte: at x = 511 with noise 7, 255 + 7 = 262 becomes
            // 6. On the large side x / 2 reaches 1023, so the ramp repeats every 512 pixels.
            p[0] = uint8_t((x / 2 + noise) & 0xFF);
            p[1] = uint8_t((y / 2 + noise) & 0xFF);
            p[2] = uint8_t(((x + y) / 4 + noise) & 0xFF);
            // The left half is opaque; on the right alpha runs from 128 to 255 and starts again
            // every 128 rows, so row 130 gets 128 + 2 = 130.
            p[3] = uint8_t(x < side / 2 ? 255 : 128 + (y & 0x7F));
        }
    }
    return pixels;
}

// libpng hands over the encoded file in pieces, in file order, so appending each one rebuilds it.
void AppendToVector(png_structp png, png_bytep data, size_t length)
{
    auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    bytes->insert(bytes->end(), data, data + length);
}

// Expects kSide * kSide * 4 bytes, rows packed without padding.
std::vector<uint8_t> EncodePng(const std::vector<uint8_t>& rgba)
{
    std::vector<uint8_t> bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &bytes, AppendToVector, nullptr);
    png_set_IHDR(png, info, kSide, kSide, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
        PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < kSide; ++y)
        png_write_row(png, rgba.data() + size_t(y) * kSide * 4);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

std::vector<uint8_t> EncodeJpeg(const std::vector<uint8_t>& rgba, int side)
{
    jpeg_compress_struct codec;
    jpeg_error_mgr errors;
    codec.err = jpeg_std_error(&errors);
    jpeg_create_compress(&codec);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer and size 0 the library allocates the output itself and enlarges it as
    // needed; the caller frees it.
    jpeg_mem_dest(&codec, &buffer, &size);
    codec.image_width = JDIMENSION(side);
    codec.image_height = JDIMENSION(side);
    codec.input_components = 4;
    // Four bytes per pixel with the fourth ignored, so the RGBA rows go in without repacking and
    // alpha is dropped. It is set before jpeg_set_defaults, which derives the file's colour space
    // from it.
    codec.in_color_space = JCS_EXT_RGBX;
    jpeg_set_defaults(&codec);
    jpeg_set_quality(&codec, 85, TRUE);
    jpeg_start_compress(&codec, TRUE);
    while (codec.next_scanline < codec.image_height) {
        // jpeg_write_scanlines advances next_scanline, which both picks the row and ends the loop.
        // The cast only satisfies the library's non-const row type.
        JSAMPROW row = const_cast<JSAMPROW>(rgba.data() + size_t(codec.next_scanline) * size_t(side) * 4);
        jpeg_write_scanlines(&codec, &row, 1);
    }
    jpeg_finish_compress(&codec);
    jpeg_destroy_compress(&codec);
    // buffer and size are final only after jpeg_finish_compress, and the copy has to precede the
    // free.
    std::vector<uint8_t> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

// The encoded images, registered once as memory files of the engine.
struct Images {
    std::vector<uint8_t> png;
    std::vector<uint8_t> jpeg;
    std::vector<uint8_t> largeJpeg;

    Images()
    {
        const std::vector<uint8_t> rgba = MakeRgbaPixels(kSide);
        png = EncodePng(rgba);
        jpeg = EncodeJpeg(rgba, kSide);
        largeJpeg = EncodeJpeg(MakeRgbaPixels(kLargeSide), kLargeSide);
        // The vectors are not changed after registration, so the registered pointers stay valid
        // until the static Images object is destroyed.
        RegisterMemoryFile("bench/image.png", png.data(), int(png.size()));
        RegisterMemoryFile("bench/image.jpg", jpeg.data(), int(jpeg.size()));
        RegisterMemoryFile("bench/large.jpg", largeJpeg.data(), int(largeJpeg.size()));
    }

    // The JPEG of the side, and its name among the engine's files.
    const std::vector<uint8_t>& JpegOfSide(int side) const { return side == kLargeSide ? largeJpeg : jpeg; }
    // The names must match those registered in the constructor. As in JpegOfSide, a side other
    // than kLargeSide selects the small picture.
    static const char* JpegNameOfSide(int side)
    {
        return side == kLargeSide ? "bench/large.jpg" : "bench/image.jpg";
    }
};

// The first call encodes and registers the images. Benchmarks call it before their loops, which
// keeps that work out of the timing and makes the names available to the engine.
const Images& GetImages()
{
    static const Images images;
    return images;
}

struct MemoryReader {
    const uint8_t* data;
    size_t size;
    size_t position;
};

void ReadFromMemory(png_structp png, png_bytep out, size_t length)
{
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    // position never passes size, so the subtraction cannot wrap: with 10 bytes left, a request
    // for 16 fails. png_error does not return; it jumps to the setjmp point in BarePngDecode.
    if (length > reader->size - reader->position)
        png_error(png, "read past the end");
    std::memcpy(out, reader->data + reader->position, length);
    reader->position += length;
}

// The same decode with libpng alone: into 8-bit B, G, R, A rows of one buffer.
uint8_t* BarePngDecode(const std::vector<uint8_t>& bytes)
{
    MemoryReader reader{bytes.data(), bytes.size(), 0};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    uint8_t* pixels = nullptr;
    png_bytep* rows = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::free(rows);
        std::free(pixels);
        return nullptr;
    }
    png_set_read_fn(png, &reader, ReadFromMemory);
    png_read_info(png, info);
    png_set_bgr(png);
    // Adds an opaque alpha byte only to images without alpha; the RGBA sample keeps its own.
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    // Applies the requested layout to the row information, so it follows the two settings above
    // and precedes the reading of rows.
    png_read_update_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    pixels = static_cast<uint8_t*>(std::malloc(size_t(width) * height * 4));
    rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = pixels + size_t(y) * width * 4;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::free(rows);
    // The caller releases the buffer with std::free.
    return pixels;
}

// The same decode with libjpeg alone.
uint8_t* BareJpegDecode(const std::vector<uint8_t>& bytes)
{
    jpeg_decompress_struct codec;
    jpeg_error_mgr errors;
    // The standard handler ends the process on a fatal error, so there is no failure result to
    // check here, unlike in BarePngDecode.
    codec.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&codec);
    jpeg_mem_src(&codec, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&codec, TRUE);
    // jpeg_read_header sets a default output format, so this override comes after it, and before
    // jpeg_start_decompress, which fixes the output size used below.
    codec.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&codec);
    const size_t rowBytes = size_t(codec.output_width) * 4;
    auto* pixels = static_cast<uint8_t*>(std::malloc(rowBytes * codec.output_height));
    while (codec.output_scanline < codec.output_height) {
        JSAMPROW row = pixels + codec.output_scanline * rowBytes;
        jpeg_read_scanlines(&codec, &row, 1);
    }
    jpeg_finish_decompress(&codec);
    jpeg_destroy_decompress(&codec);
    return pixels;
}

void SetPixelCounters(benchmark::State& state, int side = kSide)
{
    // Items are pixels: a 512 side counts 262,144 per iteration. Only the benchmark loop's
    // iterations count, not blocks timed afterwards.
    state.SetItemsProcessed(state.iterations() * side * side);
}

void BM_EnginePngLoad(benchmark::State& state)
{
    GetImages();
    for (auto _ : state) {
        // Declared inside the loop, so destroying the image is timed too, as the free is in the
        // bare benchmark.
        TDecodedImage image;
        if (!LoadPngImage("bench/image.png", image))
            state.SkipWithError("engine PNG load failed");
        uint8_t* pixels = image.GetPixels();
        benchmark::DoNotOptimize(pixels);
    }
    SetPixelCounters(state);
}

void BM_BarePngLoad(benchmark::State& state)
{
    const Images& images = GetImages();
    for (auto _ : state) {
        uint8_t* pixels = BarePngDecode(images.png);
        if (pixels == nullptr)
            state.SkipWithError("bare PNG decode failed");
        benchmark::DoNotOptimize(pixels);
        std::free(pixels);
    }
    SetPixelCounters(state);
}

// Argument: the side of the square picture.
void BM_EngineJpegLoad(benchmark::State& state)
{
    const int side = int(state.range(0));
    const Images& images = GetImages();
    const char* name = Images::JpegNameOfSide(side);
    bool loaded = true;
    auto engine = [&] {
        TDecodedImage image;
        // The load stands left of && so that it still runs after an earlier failure; the other way
        // round, later calls would skip the decode and be timed as nearly free. One failure keeps
        // loaded false.
        loaded = LoadJpegImage(name, image) && loaded;
        uint8_t* pixels = image.GetPixels();
        benchmark::DoNotOptimize(pixels);
    };
    auto bare = [&] {
        uint8_t* pixels = BareJpegDecode(images.JpegOfSide(side));
        benchmark::DoNotOptimize(pixels);
        std::free(pixels);
    };
    for (auto _ : state) {
        engine();
    }
    // Runs after the loop because the block size comes from its iteration count: 103 iterations
    // give five rounds of 20 calls per side, and fewer than 5 give blocks of one call.
    state.counters["ratio"] = TimeBestBlocks(state, engine, bare, 5).Ratio();
    // Checked last, so it covers failures in the loop and in the timed blocks.
    if (!loaded)
        state.SkipWithError("engine JPEG load failed");
    SetPixelCounters(state, side);
}

void BM_BareJpegLoad(benchmark::State& state)
{
    const int side = int(state.range(0));
    const std::vector<uint8_t>& bytes = GetImages().JpegOfSide(side);
    for (auto _ : state) {
        uint8_t* pixels = BareJpegDecode(bytes);
        benchmark::DoNotOptimize(pixels);
        std::free(pixels);
    }
    SetPixelCounters(state, side);
}

} // namespace

BENCHMARK(BM_EnginePngLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePngLoad)->Unit(benchmark::kMillisecond);
// Use only these two sides: 1024 would decode the 512 picture yet count 1,048,576 pixels for it.
BENCHMARK(BM_EngineJpegLoad)->Arg(kSide)->Arg(kLargeSide)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareJpegLoad)->Arg(kSide)->Arg(kLargeSide)->Unit(benchmark::kMillisecond);
