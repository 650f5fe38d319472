// Screenshots: the surface as an 8-bit RGB PNG.
#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/surface.h"

namespace platform::gdi {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Encodes the surface into an open file as an 8-bit RGB, non-interlaced PNG, one converted row at
// a time. It returns true only when every row and the end chunk were written without libpng
// jumping back to the setjmp point.
bool WriteRows(std::FILE* file, const Surface& surface) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // Three bytes per pixel. For example, width 100 gives a 300-byte buffer that is refilled for
    // each PNG row.
    std::vector<png_byte> row(static_cast<std::size_t>(surface.Width()) * 3);
    // volatile because locals changed between setjmp and a longjmp back to it have no determinate
    // value otherwise.
    volatile bool ok = false;
    // libpng reports errors by longjmp back to this point.
    if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(surface.Width()),
                     static_cast<png_uint_32>(surface.Height()), 8, PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < surface.Height(); ++y) {
            const std::uint32_t* pixels = surface.Row(y);
            for (int x = 0; x < surface.Width(); ++x) {
                // Pixels are 0x00RRGGBB, and the byte casts keep the low 8 bits. For example,
                // 0x1E90FF becomes the bytes 0x1E, 0x90 and 0xFF.
                row[3 * x] = static_cast<png_byte>(pixels[x] >> 16);
                row[3 * x + 1] = static_cast<png_byte>(pixels[x] >> 8);
                row[3 * x + 2] = static_cast<png_byte>(pixels[x]);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        ok = true;
    }
    // Reached both after success and after an error jump. info is passed only when it was created.
    png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    return ok;
}

}  // namespace

// An empty surface is rejected before any file is created, because a PNG needs positive
// dimensions.
bool WritePng(const Surface& surface, const std::filesystem::path& file) {
    if (surface.Width() <= 0 || surface.Height() <= 0) {
        return false;
    }
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.c_str(), "wb"));
    if (!out) {
        return false;
    }
    const bool written = WriteRows(out.get(), surface);
    // release() stops FileCloser from closing the file a second time. fclose is checked because a
    // failure there can mean buffered data never reached the file.
    if (std::fclose(out.release()) != 0 || !written) {
        // The error_code overload keeps a failed removal from throwing. That result is
        // deliberately not looked at.
        std::error_code ignored;
        std::filesystem::remove(file, ignored);  // no half-written screenshots
        return false;
    }
    return true;
}

}  // namespace platform::gdi
