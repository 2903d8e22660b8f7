// Any bytes as an image file of a bundle: looked up by name (plain, "@2x" or "@3x") or opened by
// path, its size read from the header, then decoded as the renderer decodes an image it draws.
// A file that is not a readable PNG gives no image (or draws nothing); never a crash.
// Input: byte 0 picks the file name's scale suffix and the way in; the rest is the file. The
// checksum of every whole chunk is mended first: a mutated chunk would otherwise only ever reach
// the decoder's checksum test.
#include "ScratchFolder.h"
#include "foundation/Bundle.h"
#include "render/ImageCache.h"
#include "ui/graphics/Image.h"

#include <zlib.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

/// The file with the CRC of each whole chunk after the PNG signature set right.
std::string withChunkChecksums(std::string_view bytes) {
    std::string file(bytes);
    constexpr std::size_t signature = 8;
    const auto bigEndian = [&file](std::size_t at) {
        return std::uint32_t{static_cast<unsigned char>(file[at])} << 24 |
               std::uint32_t{static_cast<unsigned char>(file[at + 1])} << 16 |
               std::uint32_t{static_cast<unsigned char>(file[at + 2])} << 8 |
               std::uint32_t{static_cast<unsigned char>(file[at + 3])};
    };
    for (std::size_t at = signature; at + 12 <= file.size();) {
        const std::size_t length = bigEndian(at);
        if (length > file.size() - at - 12) {
            break;
        }
        const auto* typeAndData = reinterpret_cast<const Bytef*>(file.data() + at + 4);
        const auto crc = crc32(0, typeAndData, static_cast<uInt>(length + 4));
        for (std::size_t i = 0; i < 4; ++i) {
            file[at + 8 + length + i] = static_cast<char>((crc >> (24 - 8 * i)) & 0xFF);
        }
        at += length + 12;
    }
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const fuzzing::ForgetSharedAfterInput forget;
    static constexpr std::array<const char*, 3> suffixes = {"", "@2x", "@3x"};
    const std::string name = std::string("icon") + suffixes[data[0] % suffixes.size()];
    const std::string folder = "bundle" + std::to_string(data[0] % suffixes.size());
    const auto file = fuzzing::writeScratchFile(
        std::filesystem::path(folder) / (name + ".png"),
        withChunkChecksums(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1)));
    const auto image = (data[0] & 0x80)
                           ? ui::Image::fromFile(file)
                           : ui::Image::named("icon", foundation::Bundle::atPath(file.parent_path()));
    if (!image) {
        return 0;
    }
    (void)image->size();
    ui::render::ImageCache decoded;
    if (cairo_surface_t* surface = decoded.surface(image->path())) {
        (void)cairo_image_surface_get_data(surface);
    }
    return 0;
}
