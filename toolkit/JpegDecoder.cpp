#include "toolkit/JpegDecoder.h"

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <limits>
#include <new>

// jpeglib.h uses FILE and size_t without including their headers.
#include <jpeglib.h>

namespace orbivane::toolkit {
namespace {

// libjpeg's default error handler prints and calls exit(). This one jumps
// back into the decoding step that is running, which then cleans up and
// reports failure.
struct ErrorTrap {
    jpeg_error_mgr Manager;  // first member: libjpeg hands its address back to us
    std::jmp_buf ReturnPoint;
};

// All state that outlives a setjmp. It is trivially destructible and lives
// in DecodeJpeg's frame, above the steps that call setjmp: a longjmp then
// skips no destructor, and leaves no local of those steps half-updated.
struct DecodeSession {
    jpeg_decompress_struct Decompressor;
    ErrorTrap Errors;
};

[[noreturn]] void JumpToTrap(j_common_ptr decompressor) {
    std::longjmp(reinterpret_cast<ErrorTrap*>(decompressor->err)->ReturnPoint, 1);
}

// A warning means libjpeg met corrupt or truncated data and patched over
// it (with grey rows, for instance); a picture like that is refused whole.
// Trace messages (levels 0 and above) are ignored.
void TreatWarningAsError(j_common_ptr decompressor, int messageLevel) {
    if (messageLevel < 0) {
        JumpToTrap(decompressor);
    }
}

void DiscardMessage(j_common_ptr) {}

// Creates the decompressor and reads the header. On failure the
// decompressor is already destroyed.
bool ReadHeader(DecodeSession* session, const std::uint8_t* data, unsigned long size) {
    if (setjmp(session->Errors.ReturnPoint) != 0) {
        jpeg_destroy_decompress(&session->Decompressor);
        return false;
    }
    jpeg_create_decompress(&session->Decompressor);
    jpeg_mem_src(&session->Decompressor, data, size);
    jpeg_read_header(&session->Decompressor, TRUE);
    if (session->Decompressor.image_width > static_cast<JDIMENSION>(MaxJpegSidePixels) ||
        session->Decompressor.image_height > static_cast<JDIMENSION>(MaxJpegSidePixels)) {
        jpeg_destroy_decompress(&session->Decompressor);
        return false;
    }
    session->Decompressor.out_color_space = JCS_RGB;
    return true;
}

// Decodes every row into rgbPixels, which holds image_width * image_height
// * 3 bytes, then destroys the decompressor, whether it succeeds or not.
bool ReadPixels(DecodeSession* session, std::uint8_t* rgbPixels) {
    if (setjmp(session->Errors.ReturnPoint) != 0) {
        jpeg_destroy_decompress(&session->Decompressor);
        return false;
    }
    jpeg_decompress_struct* decompressor = &session->Decompressor;
    jpeg_start_decompress(decompressor);
    // The buffer was sized from the header; never write past it.
    if (decompressor->output_components != RgbBytesPerPixel ||
        decompressor->output_width != decompressor->image_width ||
        decompressor->output_height != decompressor->image_height) {
        jpeg_destroy_decompress(decompressor);
        return false;
    }
    const std::size_t rowBytes = std::size_t{decompressor->output_width} * std::size_t{RgbBytesPerPixel};
    while (decompressor->output_scanline < decompressor->output_height) {
        JSAMPROW row = rgbPixels + std::size_t{decompressor->output_scanline} * rowBytes;
        if (jpeg_read_scanlines(decompressor, &row, 1) != 1) {
            jpeg_destroy_decompress(decompressor);
            return false;
        }
    }
    jpeg_finish_decompress(decompressor);
    jpeg_destroy_decompress(decompressor);
    return true;
}

}  // namespace

DecodedPicture DecodeJpeg(std::span<const std::uint8_t> data) noexcept {
    if (data.size() > std::numeric_limits<unsigned long>::max()) {
        return {};
    }
    DecodeSession session{};
    session.Decompressor.err = jpeg_std_error(&session.Errors.Manager);
    session.Errors.Manager.error_exit = JumpToTrap;
    session.Errors.Manager.emit_message = TreatWarningAsError;
    session.Errors.Manager.output_message = DiscardMessage;

    if (!ReadHeader(&session, data.data(), static_cast<unsigned long>(data.size()))) {
        return {};
    }
    const int width = static_cast<int>(session.Decompressor.image_width);
    const int height = static_cast<int>(session.Decompressor.image_height);
    const int components = session.Decompressor.num_components;

    DecodedPicture picture;
    try {
        picture.RgbPixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                                 std::size_t{RgbBytesPerPixel});
    } catch (const std::bad_alloc&) {
        jpeg_destroy_decompress(&session.Decompressor);
        return {};
    }
    if (!ReadPixels(&session, picture.RgbPixels.data())) {
        return {};
    }
    picture.Width = width;
    picture.Height = height;
    picture.Components = components;
    return picture;
}

}  // namespace orbivane::toolkit
