#include "toolkit/DesignScale.h"

#include <QFontMetrics>

namespace orbivane::toolkit {

DesignScale::DesignScale(int actualTextHeight, int designTextHeight)
    : actualTextHeight_(actualTextHeight), designTextHeight_(designTextHeight > 0 ? designTextHeight : 1) {}

DesignScale DesignScale::ForResolution(const FontSpec& windowFont, int pixelsPerInch) {
    // Measured on the face actually used, so a substitute face whose text
    // height at 96 pixels per inch is not the design's 13 still gives 1
    // there.
    const int actual = QFontMetrics(MakeFont(windowFont, pixelsPerInch)).height();
    const int design = QFontMetrics(MakeFont(windowFont, DesignPixelsPerInch)).height();
    return {actual, design};
}

int DesignScale::operator()(int designPixels) const {
    const long long product = static_cast<long long>(designPixels) * actualTextHeight_;
    const long long half = designTextHeight_ / 2;
    return static_cast<int>(product >= 0 ? (product + half) / designTextHeight_
                                         : -((-product + half) / designTextHeight_));
}

QRect DesignScale::operator()(const QRect& designRectangle) const {
    return {(*this)(designRectangle.left()), (*this)(designRectangle.top()), (*this)(designRectangle.width()),
            (*this)(designRectangle.height())};
}

}  // namespace orbivane::toolkit
