#pragma once

#include <QIcon>
#include <QList>
#include <QImage>
#include <QString>

namespace orbivane::toolkit {

// Which images of an icon file to read.
enum class IconImages {
    All,             // every image
    LastOfEachSize,  // of the images of one size, only the last in the file
};

// The chosen images of the Windows icon file at icoPath (a file or
// resource path), in the file's order. Empty when the file is missing or
// not an icon; stops at the first chosen image that does not read.
QList<QImage> ReadIconImages(const QString& icoPath, IconImages which = IconImages::All);

// The window icon from the embedded orbivane.ico, which holds ten images:
// 48, 32 and 16 pixels in 16 colours, 256 colours and 32-bit colour with
// alpha, and 128 pixels in 32-bit colour. Each size shows its 32-bit
// image, the last of its size in the file. Needs a QGuiApplication.
QIcon LoadWindowIcon();

}  // namespace orbivane::toolkit
