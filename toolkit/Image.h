#pragma once

#include "toolkit/Control.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QWidget>

namespace orbivane::toolkit {

// A picture frame. It shows its JPEG picture at the picture's natural size,
// neither stretched nor centred, in its top-left corner; the rest of the
// frame is left unpainted, so the window's background shows there. It never
// takes the focus and lets mouse events through to what lies beneath.
// The picture is decoded when it is first needed (painted or asked about),
// so a window can map before its pictures are decoded. Assistive technology
// sees it as a graphic, named by SetAccessibleName.
class Image : public Control<QWidget> {
public:
    explicit Image(QWidget* parent);
    ~Image() override;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // Shows the JPEG picture in jpegData (the bytes of a whole JPEG file).
    // Data that does not decode leaves the frame empty.
    void LoadJpeg(const QByteArray& jpegData);

    // Size in pixels of the picture shown; (0, 0) when the frame is empty.
    QSize PictureSize() const;

    // Colour components in the JPEG data of the picture shown: 1 (grey) or
    // 3 (colour); 0 when the frame is empty.
    int PictureComponents() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Decodes the loaded data, if not yet done, into the picture shown.
    void Decode() const;

    mutable QByteArray jpegData_;  // loaded and not yet decoded; empty once decoded
    mutable QImage picture_;
    mutable int pictureComponents_ = 0;
};

}  // namespace orbivane::toolkit
