/*
 * Checks the image codecs by encoding generated pictures, decoding them again and comparing
 * pixels, and by decoding small files held as byte arrays. Decoded pixels are expected as four
 * bytes each in red, green, blue, alpha order, whatever layout the file used. The second half
 * feeds in broken, forged and randomly altered files, where a decode must give an empty result or
 * a usable image. Refusals are expected to log warnings, so those tests hold a LogCapture, which
 * some of them also count.
 */
#include "engine/util/Image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/util/Random.h"

namespace engine {
namespace {

// Builds a test picture in which red grows with x, green grows with y, blue is fixed and alpha
// alternates like a chessboard. Both sides must be at least 2, because the ramps divide by w - 1
// and h - 1. At width 17, x = 0, 8 and 16 give red 0, 127 and 255.
ImageData Gradient(int w, int h) {
    ImageData img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows are stored top to bottom with no gap between them, so pixel (x, y) starts at
            // byte (y * w + x) * 4.
            uint8_t* p = &img.rgba[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(x * 255 / (w - 1));
            p[1] = static_cast<uint8_t>(y * 255 / (h - 1));
            p[2] = 128;
            // Partly transparent pixels show whether a codec keeps alpha: 64 where x + y is even,
            // 255 where it is odd.
            p[3] = static_cast<uint8_t>((x + y) % 2 ? 255 : 64);
        }
    return img;
}

std::vector<uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

// 2x2 8-bit grey PNG: 0, 85 / 170, 255.
const std::vector<uint8_t> kGreyPng = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d,
                                       0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02,
                                       0x08, 0x00, 0x00, 0x00, 0x00, 0x57, 0xdd, 0x52, 0xf8, 0x00, 0x00, 0x00,
                                       0x0e, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x60, 0x08, 0x65, 0x58,
                                       0xf5, 0x1f, 0x00, 0x03, 0xad, 0x01, 0xff, 0x67, 0xfb, 0xca, 0x09, 0x00,
                                       0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// 3x1 palette PNG: red, green (transparent through tRNS), blue.
const std::vector<uint8_t> kPalettePng = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x08, 0x03, 0x00, 0x00, 0x00, 0x2c,
    0x3e, 0xe4, 0x86, 0x00, 0x00, 0x00, 0x09, 0x50, 0x4c, 0x54, 0x45, 0xff, 0x00, 0x00, 0x00,
    0xff, 0x00, 0x00, 0x00, 0xff, 0x2d, 0x4a, 0xcd, 0x8a, 0x00, 0x00, 0x00, 0x02, 0x74, 0x52,
    0x4e, 0x53, 0xff, 0x00, 0xe5, 0xb7, 0x30, 0x4a, 0x00, 0x00, 0x00, 0x0c, 0x49, 0x44, 0x41,
    0x54, 0x78, 0x9c, 0x63, 0x60, 0x60, 0x64, 0x02, 0x00, 0x00, 0x08, 0x00, 0x04, 0x36, 0xe0,
    0xb0, 0xa6, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// 8x8 grey progressive JPEG, every pixel 200 (written by libjpeg).
const std::vector<uint8_t> kGreyProgressiveJpg = {
    0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 0x4a, 0x46, 0x49, 0x46, 0x00, 0x01, 0x01, 0x00, 0x00, 0x01, 0x00,
    0x01, 0x00, 0x00, 0xff, 0xdb, 0x00, 0x43, 0x00, 0x03, 0x02, 0x02, 0x03, 0x02, 0x02, 0x03, 0x03, 0x03,
    0x03, 0x04, 0x03, 0x03, 0x04, 0x05, 0x08, 0x05, 0x05, 0x04, 0x04, 0x05, 0x0a, 0x07, 0x07, 0x06, 0x08,
    0x0c, 0x0a, 0x0c, 0x0c, 0x0b, 0x0a, 0x0b, 0x0b, 0x0d, 0x0e, 0x12, 0x10, 0x0d, 0x0e, 0x11, 0x0e, 0x0b,
    0x0b, 0x10, 0x16, 0x10, 0x11, 0x13, 0x14, 0x15, 0x15, 0x15, 0x0c, 0x0f, 0x17, 0x18, 0x16, 0x14, 0x18,
    0x12, 0x14, 0x15, 0x14, 0xff, 0xc2, 0x00, 0x0b, 0x08, 0x00, 0x08, 0x00, 0x08, 0x01, 0x01, 0x11, 0x00,
    0xff, 0xc4, 0x00, 0x14, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x07, 0xff, 0xda, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x00, 0x01, 0x60, 0xff,
    0xc4, 0x00, 0x14, 0x10, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0xff, 0xda, 0x00, 0x08, 0x01, 0x01, 0x00, 0x01, 0x05, 0x02, 0x7f, 0xff, 0xc4,
    0x00, 0x14, 0x10, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0xff, 0xda, 0x00, 0x08, 0x01, 0x01, 0x00, 0x06, 0x3f, 0x02, 0x7f, 0xff, 0xc4, 0x00,
    0x14, 0x10, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0xff, 0xda, 0x00, 0x08, 0x01, 0x01, 0x00, 0x01, 0x3f, 0x21, 0x7f, 0xff, 0xda, 0x00, 0x08,
    0x01, 0x01, 0x00, 0x00, 0x00, 0x10, 0x7f, 0xff, 0xc4, 0x00, 0x14, 0x10, 0x01, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xda, 0x00, 0x08, 0x01,
    0x01, 0x00, 0x01, 0x3f, 0x10, 0x7f, 0xff, 0xd9,
};

TEST(ImageTest, PngRoundTripIsExact) {
    // The sides differ and are odd, so swapped dimensions or padded rows would show up.
    ImageData img = Gradient(17, 9);
    std::vector<uint8_t> png = EncodePng(img);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::vector<uint8_t>(png.begin(), png.begin() + 4),
              (std::vector<uint8_t>{0x89, 'P', 'N', 'G'}));
    auto back = DecodeImage(png);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->width, 17);
    EXPECT_EQ(back->height, 9);
    // PNG is lossless, so every byte must match, the 64 alpha values included.
    EXPECT_EQ(back->rgba, img.rgba);
    EXPECT_FALSE(back->empty());
}

TEST(ImageTest, JpgRoundTripIsCloseAndOpaque) {
    ImageData img = Gradient(32, 16);
    std::vector<uint8_t> jpg = EncodeJpg(img, 95);
    ASSERT_GT(jpg.size(), 2u);
    // FF D8 is the marker that starts a JPEG file.
    EXPECT_EQ(jpg[0], 0xFF);
    EXPECT_EQ(jpg[1], 0xD8);
    auto back = DecodeImage(jpg);
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->width, 32);
    ASSERT_EQ(back->height, 16);
    // Steps one pixel at a time. JPEG is lossy, so red and green may be off by up to 24, and it
    // stores no alpha, so pixels that went in with 64 come back as 255.
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
        EXPECT_NEAR(back->rgba[i], img.rgba[i], 24);
        EXPECT_NEAR(back->rgba[i + 1], img.rgba[i + 1], 24);
        EXPECT_EQ(back->rgba[i + 3], 255);
    }
    EXPECT_FALSE(EncodeJpg(img, 500).empty());  // quality is clamped, not refused
}

TEST(ImageTest, OtherPixelLayoutsExpandToRgba) {
    auto grey = DecodeImage(kGreyPng);
    ASSERT_TRUE(grey.has_value());
    ASSERT_EQ(grey->width, 2);
    // Each grey sample is copied into red, green and blue, and the missing alpha becomes 255.
    EXPECT_EQ(grey->rgba,
              (std::vector<uint8_t>{0, 0, 0, 255, 85, 85, 85, 255, 170, 170, 170, 255, 255, 255, 255, 255}));

    auto palette = DecodeImage(kPalettePng);
    ASSERT_TRUE(palette.has_value());
    // The transparent entry keeps its green colour and gets alpha 0; the other two stay opaque.
    EXPECT_EQ(palette->rgba, (std::vector<uint8_t>{255, 0, 0, 255, 0, 255, 0, 0, 0, 0, 255, 255}));

    auto jpg = DecodeImage(kGreyProgressiveJpg);
    ASSERT_TRUE(jpg.has_value());
    ASSERT_EQ(jpg->width, 8);
    ASSERT_EQ(jpg->height, 8);
    for (size_t i = 0; i < jpg->rgba.size(); i += 4) {
        EXPECT_NEAR(jpg->rgba[i], 200, 2);
        // Red and blue must match exactly, since both come from the same grey sample; just the
        // level itself has a tolerance.
        EXPECT_EQ(jpg->rgba[i], jpg->rgba[i + 2]);
        EXPECT_EQ(jpg->rgba[i + 3], 255);
    }
}

TEST(ImageTest, GarbageDecodesToNothing) {
    LogCapture log;
    std::vector<uint8_t> png = EncodePng(Gradient(8, 8));
    std::vector<uint8_t> jpg = EncodeJpg(Gradient(64, 64), 90);
    std::vector<std::vector<uint8_t>> inputs = {
        {},
        Bytes("not an image at all"),
        Bytes("\x89PNG\r\n\x1a\n"),                                       // signature only
        std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2),  // cut short
        std::vector<uint8_t>(kGreyProgressiveJpg.begin(), kGreyProgressiveJpg.end() - 40),
        std::vector<uint8_t>(jpg.begin(), jpg.begin() + jpg.size() * 3 / 4),
        Bytes("\xff\xd8\xff\xe0"),
        Bytes("GIF89a\x01\x00\x01\x00"),  // a format that is not compiled in
        std::vector<uint8_t>(4096, 0),
    };
    // The size is printed on failure to tell which input was accepted.
    for (const auto& in : inputs) EXPECT_FALSE(DecodeImage(in).has_value()) << in.size();
    // At least as many warnings as inputs; a lower bound leaves room for a decode that logs more
    // than one.
    EXPECT_GE(log.Count(LogLevel::Warning), inputs.size());
}

TEST(ImageTest, ForgedHugeSizeIsRefusedBeforeAllocating) {
    std::vector<uint8_t> png = EncodePng(Gradient(4, 4));
    // The bytes overwritten below end at index 23, so the file must be longer than that.
    ASSERT_GT(png.size(), 24u);
    // IHDR width and height sit at bytes 16..23; claim 100000 x 100000.
    for (int i : {16, 20}) {
        // PNG stores sizes with the high byte first: 00 01 86 A0 is 65536 + 34304 + 160 = 100000.
        png[i] = 0x00;
        png[i + 1] = 0x01;
        png[i + 2] = 0x86;
        png[i + 3] = 0xA0;
    }
    LogCapture log;
    EXPECT_FALSE(DecodeImage(png).has_value());
}

TEST(ImageTest, OversizedHuffmanTableIsRefused) {
    // A Huffman table whose code counts add up past 256 symbols; decoders that trust the
    // counts write past their tables.
    std::vector<uint8_t> jpg = EncodeJpg(Gradient(16, 16), 80);
    // Zero can stand for "not found", because a JPEG starts with FF D8 and the table marker cannot
    // be at index 0.
    size_t dht = 0;
    for (size_t i = 0; i + 1 < jpg.size(); ++i)
        if (jpg[i] == 0xFF && jpg[i + 1] == 0xC4) {
            // The first FF C4 marks a Huffman table segment; one damaged table is enough, so the
            // search stops here.
            dht = i;
            break;
        }
    ASSERT_NE(dht, 0u);
    // Two marker bytes, two length bytes, one table id and 16 counts make 21 bytes, so the last
    // write is at dht + 20.
    ASSERT_LT(dht + 21, jpg.size());
    // Sixteen counts of 255 claim 4080 codes, far beyond the 256 symbols a table can hold.
    for (size_t k = 0; k < 16; ++k) jpg[dht + 5 + k] = 0xFF;  // after marker, length and table id
    LogCapture log;
    EXPECT_FALSE(DecodeImage(jpg).has_value());
}

TEST(ImageTest, MutatedFilesNeverCrash) {
    LogCapture log;  // keep the many warnings out of the test output
    const std::vector<uint8_t> sources[] = {EncodePng(Gradient(16, 16)), EncodeJpg(Gradient(16, 16), 80)};
    // A fixed seed repeats the same damage on each run, so a failure can be reproduced.
    RandomSource random(77);
    for (const auto& source : sources) {
        for (int round = 0; round < 300; ++round) {
            std::vector<uint8_t> bytes = source;
            // The upper bound has to be exclusive, since the same call picks an index below
            // bytes.size() further down. That makes 1 to 7 overwrites per round, and two of them
            // may hit the same byte.
            int flips = random.Range(1, 8);
            for (int f = 0; f < flips; ++f)
                bytes[random.Range(0, static_cast<int>(bytes.size()))] =
                    static_cast<uint8_t>(random.NextUInt());
            // About one round in four also cuts the file at a random length, which may be zero.
            if (random.Range(0, 4) == 0) bytes.resize(random.Range(0, static_cast<int>(bytes.size())));
            auto img = DecodeImage(bytes);
            // Some damaged files still decode, and that is allowed; the image must then be
            // consistent and within the side limit.
            if (img) {
                ASSERT_FALSE(img->empty());
                ASSERT_LE(img->width, kMaxImageSide);
            }
        }
    }
}

TEST(ImageTest, InconsistentImagesAreNotEncoded) {
    LogCapture log;
    ImageData none;
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(EncodePng(none).empty());
    ImageData shortBuffer = Gradient(4, 4);
    // A 4 x 4 picture needs 64 bytes. With 63 the buffer no longer fits the size, so the image
    // counts as empty.
    shortBuffer.rgba.pop_back();
    EXPECT_TRUE(shortBuffer.empty());
    EXPECT_TRUE(EncodePng(shortBuffer).empty());
    EXPECT_TRUE(EncodeJpg(shortBuffer, 90).empty());
    // 64 bytes would be right for 4 x 4, so the negative width is the one thing wrong here.
    ImageData negative{-4, 4, std::vector<uint8_t>(64)};
    EXPECT_TRUE(EncodePng(negative).empty());
    // One warning for each of the four refused encodes: the empty image, the short buffer as PNG
    // and as JPEG, and the negative width.
    EXPECT_EQ(log.Count(LogLevel::Warning), 4u);
}

}  // namespace
}  // namespace engine
