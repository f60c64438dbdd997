#include "toolkit/WindowIcon.h"

#include <QImageReader>
#include <QPixmap>

#include <algorithm>
#include <numeric>
#include <vector>

namespace orbivane::toolkit {
namespace {

// Indices of the images to read, in the file's order. The sizes come from
// the icon's directory, without decoding any image.
std::vector<int> ChosenImages(QImageReader& reader, IconImages which) {
    std::vector<int> chosen(static_cast<std::size_t>(std::max(reader.imageCount(), 0)));
    std::iota(chosen.begin(), chosen.end(), 0);
    if (which == IconImages::All) {
        return chosen;
    }
    std::vector<QSize> sizes;
    for (const int index : chosen) {
        if (!reader.jumpToImage(index)) {
            return {};
        }
        sizes.push_back(reader.size());
    }
    std::erase_if(chosen, [&sizes](int index) {
        return std::find(sizes.begin() + index + 1, sizes.end(), sizes[static_cast<std::size_t>(index)]) != sizes.end();
    });
    return chosen;
}

}  // namespace

QList<QImage> ReadIconImages(const QString& icoPath, IconImages which) {
    // Named explicitly: an .ico has too weak a signature to be sniffed.
    // Without detection, only the icon plugin is loaded, not every image
    // plugin listed before it.
    QImageReader reader(icoPath, "ico");
    reader.setAutoDetectImageFormat(false);
    QList<QImage> images;
    for (const int index : ChosenImages(reader, which)) {
        if (!reader.jumpToImage(index)) {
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

QIcon LoadWindowIcon(const QString& icoPath) {
    // Of several pixmaps of one size QIcon shows the last added: the
    // images that would never show are not decoded.
    QIcon icon;
    for (const QImage& image : ReadIconImages(icoPath, IconImages::LastOfEachSize)) {
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

}  // namespace orbivane::toolkit
