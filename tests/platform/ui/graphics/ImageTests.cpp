/*
 * Checks image loading from a bundle over a folder of generated files. SetUp writes two valid PNGs
 * and one .png file that is not an image, then opens the folder as a bundle. Image::named accepts
 * a name with or without its extension and reads an @2x suffix as scale 2, halving the point size.
 * It caches results per bundle and name and answers null for missing, broken or empty names.
 * sameImage compares assets, so copies with another rendering mode match their source.
 */
#include "foundation/Bundle.h"
#include "testing/TestEnvironment.h"
#include "ui/graphics/Image.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>

namespace {

using ui::Image;

// Writes a valid grey-scale PNG (stored, uncompressed deflate) of the given size.
void writePng(const std::filesystem::path& path, std::uint32_t width, std::uint32_t height) {
    // Bitwise CRC-32 with the reflected polynomial that PNG chunks use. The mask 0u - (c & 1u) is
    // all ones when the low bit is set and zero otherwise, so the polynomial is XORed in without a
    // branch.
    const auto crc = [](const std::string& bytes) {
        std::uint32_t c = 0xFFFFFFFFu;
        for (unsigned char b : bytes) {
            c ^= b;
            for (int k = 0; k < 8; ++k) {
                c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
            }
        }
        return c ^ 0xFFFFFFFFu;
    };
    // Big-endian encoding of a 32-bit value, as PNG lengths, sizes and checksums need.
    const auto be32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    // Each chunk is the data length, the type, the data, and a CRC taken over the type and data
    // together.
    const auto chunk = [&](const std::string& type, const std::string& data) {
        return be32(static_cast<std::uint32_t>(data.size())) + type + data + be32(crc(type + data));
    };
    std::string raw;
    // Each scanline is a filter byte of 0 (none) followed by one mid-grey byte per pixel.
    for (std::uint32_t y = 0; y < height; ++y) {
        raw += '\0' + std::string(width, '\x80');
    }
    // Adler-32 of the uncompressed scanlines, which zlib appends after the deflate data.
    std::uint32_t a = 1, b = 0;
    for (unsigned char byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    // A stored deflate block holds a 16-bit length, so raw must stay under 65536 bytes. A 24×16
    // image gives 16 × 25 = 400 bytes, and a 70×70 image gives 70 × 71 = 4970 bytes.
    const auto length = static_cast<std::uint16_t>(raw.size());
    // Two-byte zlib header, then a single final uncompressed deflate block whose length and its
    // one's complement follow, low byte first.
    std::string zlib{'\x78',
                     '\x01',
                     '\x01',
                     static_cast<char>(length & 0xFF),
                     static_cast<char>(length >> 8),
                     static_cast<char>(~length & 0xFF),
                     static_cast<char>((~length >> 8) & 0xFF)};
    zlib += raw + be32((b << 16) | a);
    // IHDR data: width, height, bit depth 8, colour type 0 (greyscale), and zero for the
    // compression, filter and interlace methods.
    const std::string header =
        be32(width) + be32(height) + std::string{'\x08', '\x00', '\x00', '\x00', '\x00'};
    // The signature length is given explicitly, so exactly its eight bytes are written before the
    // IHDR, IDAT and empty IEND chunks.
    std::ofstream(path, std::ios::binary) << std::string("\x89PNG\r\n\x1a\n", 8) << chunk("IHDR", header)
                                          << chunk("IDAT", zlib) << chunk("IEND", "");
}

class ImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = env.dataFolder() / "Images";
        std::filesystem::create_directories(folder);
        writePng(folder / "check.png", 24, 16);
        // The @2x name makes this 70×70-pixel file a 35×35-point image at scale 2.
        writePng(folder / "logo@2x.png", 70, 70);
        // The file has a .png name but no PNG data, so decoding it must fail.
        std::ofstream(folder / "broken.png") << "not an image";
        bundle = foundation::Bundle::atPath(folder);
        ASSERT_TRUE(bundle);
    }
    ui::testing::TestEnvironment env;
    std::filesystem::path folder;
    std::shared_ptr<foundation::Bundle> bundle;
};

TEST_F(ImageTest, LoadsByNameWithOrWithoutExtensionAsOneAsset) {
    const auto plain = Image::named("check", bundle);
    const auto withExtension = Image::named("check.png", bundle);
    ASSERT_TRUE(plain);
    ASSERT_TRUE(withExtension);
    EXPECT_EQ(plain->size(), (ui::Size{24, 16}));
    EXPECT_TRUE(plain->isSameAsset(*withExtension));
    EXPECT_EQ(plain->name(), "check");
    // A second lookup with the same bundle and name yields the same asset.
    EXPECT_TRUE(ui::sameImage(plain, Image::named("check", bundle))) << "cached per bundle and name";
    const auto retina = Image::named("logo", bundle);
    ASSERT_TRUE(retina);
    EXPECT_EQ(retina->scale(), 2);
    EXPECT_EQ(retina->size(), (ui::Size{35, 35}));
}

TEST_F(ImageTest, MissingOrBrokenImagesAreNull) {
    EXPECT_FALSE(Image::named("absent", bundle));
    EXPECT_FALSE(Image::named("broken", bundle));
    EXPECT_FALSE(Image::named("", bundle));
    EXPECT_FALSE(Image::fromFile(folder / "absent.png"));
}

TEST_F(ImageTest, RenderingModeCopiesKeepTheAsset) {
    const auto original = Image::named("check", bundle);
    ASSERT_TRUE(original);
    const auto tinted = original->withRenderingMode(Image::RenderingMode::alwaysTemplate);
    EXPECT_EQ(tinted->renderingMode(), Image::RenderingMode::alwaysTemplate);
    EXPECT_EQ(original->renderingMode(), Image::RenderingMode::automatic);
    // withRenderingMode makes a copy with another mode but the same asset, and the original keeps
    // automatic.
    EXPECT_TRUE(ui::sameImage(original, tinted));
    const auto empty = Image::empty();
    EXPECT_EQ(empty->size(), (ui::Size{0, 0}));
    // Every Image::empty call makes a distinct asset, so two empty images never compare as the
    // same.
    EXPECT_FALSE(ui::sameImage(empty, Image::empty())) << "each empty image is its own asset";
    EXPECT_FALSE(ui::sameImage(original, nullptr));
    EXPECT_TRUE(ui::sameImage(nullptr, nullptr));
}

} // namespace
