#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QWidget>

namespace orbivane::toolkit {

// A picture frame. It shows its JPEG picture at the picture's natural size,
// neither stretched nor centred, in its top-left corner; the rest of the
// frame is left unpainted, so the window's background shows there. It never
// takes the focus and lets mouse events through to what lies beneath.
class Image : public QWidget {
public:
    explicit Image(QWidget* parent);

    // Decodes jpegData (the bytes of a whole JPEG file) and shows it. Data
    // that does not decode leaves the frame empty.
    void LoadJpeg(const QByteArray& jpegData);

    // Size in pixels of the picture shown; (0, 0) when the frame is empty.
    QSize PictureSize() const;

    // Colour components in the JPEG data of the picture shown: 1 (grey) or
    // 3 (colour); 0 when the frame is empty.
    int PictureComponents() const { return pictureComponents_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    int pictureComponents_ = 0;
};

}  // namespace orbivane::toolkit
