#pragma once

#include "toolkit/Fonts.h"

#include <QRect>

namespace orbivane::toolkit {

// Scales positions and sizes drawn at 96 pixels per inch to the running
// screen, by the ratio of the window font's text height here to its text
// height at 96 pixels per inch (1 on a standard screen).
class DesignScale {
public:
    DesignScale(int actualTextHeight, int designTextHeight);

    // The ratio for a window font at the given logical resolution.
    static DesignScale ForResolution(const FontSpec& windowFont, int pixelsPerInch);

    // A length or coordinate, rounded to the nearest pixel.
    int operator()(int designPixels) const;
    QRect operator()(const QRect& designRectangle) const;

    int ActualTextHeight() const { return actualTextHeight_; }
    int DesignTextHeight() const { return designTextHeight_; }

private:
    int actualTextHeight_;
    int designTextHeight_;
};

}  // namespace orbivane::toolkit
