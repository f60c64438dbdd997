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

// A window icon from the Windows icon file at icoPath (a file or resource
// path), offering every size that the file holds, each with the last
// image of its size in the file (its 32-bit image, where the file lists
// that after the 4- and 8-bit ones). Empty when the file is missing or not
// an icon. Needs a QGuiApplication.
QIcon LoadWindowIcon(const QString& icoPath);

}  // namespace orbivane::toolkit
