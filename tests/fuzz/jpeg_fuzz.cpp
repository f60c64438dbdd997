// Feeds arbitrary bytes to DecodeJpeg. It must return, never end the
// program (libFuzzer reports a call to exit() as a finding), and give either
// the empty picture or one whose size and pixel buffer agree.

#include "toolkit/JpegDecoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

namespace {

using orbivane::toolkit::DecodedPicture;

[[noreturn]] void Fail(const char* finding, const DecodedPicture& picture) {
    std::fprintf(stderr, "jpeg_fuzz: %s (width %d, height %d, components %d, %zu pixel bytes)\n", finding,
                 picture.Width, picture.Height, picture.Components, picture.RgbPixels.size());
    std::abort();
}

bool SideInRange(int side) {
    return side >= 1 && side <= orbivane::toolkit::MaxJpegSidePixels;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const DecodedPicture picture = orbivane::toolkit::DecodeJpeg(std::span<const std::uint8_t>(data, size));

    if (picture.IsEmpty()) {
        if (picture.Width != 0 || picture.Height != 0 || picture.Components != 0) {
            Fail("an empty picture with a size or components", picture);
        }
        return 0;
    }
    if (!SideInRange(picture.Width) || !SideInRange(picture.Height)) {
        Fail("a side outside 1 to MaxJpegSidePixels", picture);
    }
    if (picture.Components != 1 && picture.Components != 3) {
        Fail("components other than 1 or 3", picture);
    }
    const std::size_t expectedBytes = static_cast<std::size_t>(picture.Width) *
                                      static_cast<std::size_t>(picture.Height) *
                                      static_cast<std::size_t>(orbivane::toolkit::RgbBytesPerPixel);
    if (picture.RgbPixels.size() != expectedBytes) {
        Fail("a pixel buffer that is not width * height * 3 bytes", picture);
    }
    return 0;
}
