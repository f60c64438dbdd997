#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace orbivane::toolkit {

// Largest width and height, in pixels, that DecodeJpeg accepts. The
// header's claimed size is checked before any pixel memory is allocated,
// so a small file cannot make the decoder reserve gigabytes.
inline constexpr int MaxJpegSidePixels = 4096;

// Bytes per pixel of DecodedPicture::RgbPixels: red, green, blue.
inline constexpr int RgbBytesPerPixel = 3;

// A decoded picture. Empty (all zero, no pixels) when decoding failed.
struct DecodedPicture {
    int Width = 0;       // pixels, 0 or 1 to MaxJpegSidePixels
    int Height = 0;      // pixels, 0 or 1 to MaxJpegSidePixels
    int Components = 0;  // colour components stored in the JPEG data: 1 (grey) or 3 (colour); 0 when empty
    // Width * Height * RgbBytesPerPixel bytes: red, green, blue for each
    // pixel, rows from the top, no padding between rows; grey pictures are
    // expanded to RGB.
    std::vector<std::uint8_t> RgbPixels;

    bool IsEmpty() const noexcept { return RgbPixels.empty(); }
};

// Decodes JPEG data (baseline or progressive, grey or YCbCr/RGB colour) with
// libjpeg. Takes the whole file's bytes, of any length including none.
// Returns the picture, or an empty one when the data is not a complete,
// well-formed JPEG (truncated, corrupt, or anything libjpeg warns about),
// is CMYK, is larger than MaxJpegSidePixels on a side, or memory runs out.
// Never ends the program and writes nothing to the terminal.
DecodedPicture DecodeJpeg(std::span<const std::uint8_t> data) noexcept;

}  // namespace orbivane::toolkit
