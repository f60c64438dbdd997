#pragma once

#include <QIcon>
#include <QList>
#include <QImage>
#include <QString>

namespace orbivane::toolkit {

// Every image of the Windows icon file at icoPath (a file or resource
// path), in the file's order. Empty when the file is missing or not an
// icon; stops at the first image that does not read.
QList<QImage> ReadIconImages(const QString& icoPath);

// The window icon: all ten images of the embedded orbivane.ico (48, 32 and
// 16 pixels in 16 colours, 256 colours and 32-bit colour with alpha, and
// 128 pixels in 32-bit colour). Where sizes repeat, the 32-bit image is
// the one shown. Needs a QGuiApplication.
QIcon LoadWindowIcon();

}  // namespace orbivane::toolkit
