#include "toolkit/Label.h"

#include <algorithm>

namespace orbivane::toolkit {
namespace {

// Letter spacing is kept in Qt's fixed point of 1/64 pixel.
constexpr int SpacingStepsPerPixel = 64;
constexpr qreal SpacingStepPixels = 1.0 / SpacingStepsPerPixel;

// Rounding each advance to a whole pixel widens a text by less than a pixel
// a letter, so one pixel a letter past the computed spacing is as far as
// tightening can help: where the text is still wider (a width no text
// reaches, or a font or screen that does not honour the spacing), it is
// left at that.
constexpr int MostTighteningSteps = SpacingStepsPerPixel;

}  // namespace

Label::Label(QWidget* parent) : Control(parent) {
    setWordWrap(false);
    setTextFormat(Qt::PlainText);
    setMargin(0);
    setIndent(0);
}

void Label::Place(const QRect& designRectangle, Anchor anchor) {
    anchor_ = anchor;
    anchoredEdge_ = anchor == Anchor::Left ? designRectangle.left() : designRectangle.left() + designRectangle.width();
    setAlignment((anchor == Anchor::Left ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignTop);
    setGeometry(designRectangle);
    FitToText();
}

void Label::SetText(const std::string& text) {
    const QString newText = QString::fromStdString(text);
    if (newText != QLabel::text()) {
        setText(newText);
        FitToText();
    }
}

void Label::KeepWithinWidth(int widthPixels) {
    QFont narrowed = font();
    narrowed.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    setFont(narrowed);
    const int naturalWidth = sizeHint().width();
    if (naturalWidth > widthPixels && !text().isEmpty()) {
        // Qt adds the spacing after every character, the last included.
        qreal spacing = static_cast<qreal>(widthPixels - naturalWidth) / static_cast<qreal>(text().size());
        narrowed.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
        setFont(narrowed);
        // Advances round to whole pixels: tighten by the smallest step
        // until the rounded width fits as well.
        for (int step = 0; step < MostTighteningSteps && sizeHint().width() > widthPixels; ++step) {
            spacing -= SpacingStepPixels;
            narrowed.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
            setFont(narrowed);
        }
    }
    FitToText();
}

// One line of the font high whatever the text, the empty text included;
// taller only where a glyph of another face needs it.
void Label::FitToText() {
    QSize size = sizeHint();
    const int lineHeight =
        fontMetrics().boundingRect(0, 0, 0, 0, Qt::AlignLeft | Qt::AlignTop, QStringLiteral(" ")).height();
    size.setHeight(std::max(size.height(), lineHeight));
    const int left = anchor_ == Anchor::Left ? anchoredEdge_ : anchoredEdge_ - size.width();
    setGeometry(left, y(), size.width(), size.height());
}

}  // namespace orbivane::toolkit
