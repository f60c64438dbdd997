#include "toolkit/Fonts.h"

#include <QApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace orbivane::toolkit {
namespace {

void RegisterFaceSubstitutes() {
    // Liberation Sans shares Arial's metrics, and at these sizes it comes
    // close to the widths that the layout was drawn for with MS Sans Serif.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
}

}  // namespace

int CharacterHeightPixels(int points, int pixelsPerInch) {
    return (points * pixelsPerInch + PointsPerInch / 2) / PointsPerInch;
}

QFont MakeFont(const FontSpec& design, int pixelsPerInch) {
    // Asked for by the face that stands in for the design face. A font
    // that names a face that is not installed reaches its substitute only
    // after a failed match and a fontconfig fallback query for each size
    // and script, and two design faces with one substitute would not share
    // a loaded font.
    QFont font(QFont::substitute(QString::fromLatin1(design.Face)));
    font.setPixelSize(CharacterHeightPixels(design.Points, pixelsPerInch));
    font.setBold(design.Bold);
    font.setUnderline(design.Underline);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

void SetApplicationDefaultFont() {
    RegisterFaceSubstitutes();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int pixelsPerInch =
        screen != nullptr ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : DesignPixelsPerInch;
    QApplication::setFont(MakeFont(DefaultFont, pixelsPerInch));
}

void ApplyFont(QWidget& control, const FontSpec& design, int pixelsPerInch) {
    control.setFont(MakeFont(design, pixelsPerInch));
    if (design.Colour.isValid()) {
        QPalette palette = control.palette();
        // Text is drawn in the role that contrasts with the background: window
        // text, or button text on a button-face background, or field text.
        palette.setColor(QPalette::WindowText, design.Colour);
        palette.setColor(QPalette::ButtonText, design.Colour);
        palette.setColor(QPalette::Text, design.Colour);
        control.setPalette(palette);
    }
}

}  // namespace orbivane::toolkit
