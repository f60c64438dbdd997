#include "toolkit/WindowIcon.h"

#include "resources/ResourcePaths.h"

#include <QImageReader>
#include <QPixmap>

namespace orbivane::toolkit {

QList<QImage> ReadIconImages(const QString& icoPath) {
    // Named explicitly: an .ico has too weak a signature to be sniffed.
    QImageReader reader(icoPath, "ico");
    QList<QImage> images;
    const int count = reader.imageCount();
    for (int index = 0; index < count; ++index) {
        if (index > 0 && !reader.jumpToNextImage()) {
            break;
        }
        const QImage image = reader.read();
        if (image.isNull()) {
            break;
        }
        images.append(image);
    }
    return images;
}

QIcon LoadWindowIcon() {
    // Of several pixmaps of one size QIcon shows the last added; the file
    // lists each size's 32-bit image after its 4- and 8-bit ones.
    QIcon icon;
    for (const QImage& image : ReadIconImages(QString::fromLatin1(resources::WindowIconPath))) {
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

}  // namespace orbivane::toolkit
