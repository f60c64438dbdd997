#include "toolkit/Image.h"

#include "toolkit/AccessibleRole.h"
#include "toolkit/JpegDecoder.h"

#include <QPainter>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace orbivane::toolkit {
namespace {

// A null image when the picture is empty or memory runs out.
QImage ToQImage(const DecodedPicture& decoded) {
    if (decoded.IsEmpty()) {
        return {};
    }
    QImage picture(decoded.Width, decoded.Height, QImage::Format_RGB888);
    if (picture.isNull()) {
        return {};
    }
    // QImage pads each row to 32 bits; the decoded rows are packed.
    const std::size_t rowBytes = static_cast<std::size_t>(decoded.Width) * std::size_t{RgbBytesPerPixel};
    for (int row = 0; row < decoded.Height; ++row) {
        std::memcpy(picture.scanLine(row), decoded.RgbPixels.data() + static_cast<std::size_t>(row) * rowBytes,
                    rowBytes);
    }
    return picture;
}

}  // namespace

Image::Image(QWidget* parent) : Control(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    SetAccessibleRole(*this, QAccessible::Graphic);
}

Image::~Image() {
    ClearAccessibleRole(*this);
}

void Image::LoadJpeg(const QByteArray& jpegData) {
    jpegData_ = jpegData;
    picture_ = QImage();
    pictureComponents_ = 0;
    update();
}

void Image::Decode() const {
    if (jpegData_.isEmpty()) {
        return;
    }
    const DecodedPicture decoded = DecodeJpeg(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(jpegData_.constData()), static_cast<std::size_t>(jpegData_.size())));
    jpegData_ = QByteArray();
    picture_ = ToQImage(decoded);
    pictureComponents_ = picture_.isNull() ? 0 : decoded.Components;
}

QSize Image::PictureSize() const {
    Decode();
    return picture_.isNull() ? QSize(0, 0) : picture_.size();
}

int Image::PictureComponents() const {
    Decode();
    return pictureComponents_;
}

void Image::paintEvent(QPaintEvent*) {
    Decode();
    if (!picture_.isNull()) {
        QPainter painter(this);
        painter.drawImage(QPoint(0, 0), picture_);
    }
}

}  // namespace orbivane::toolkit
