#include "toolkit/Fonts.h"

#include <QPalette>
#include <QWidget>

namespace orbivane::toolkit {

int CharacterHeightPixels(int points, int pixelsPerInch) {
    return (points * pixelsPerInch + PointsPerInch / 2) / PointsPerInch;
}

void RegisterFaceSubstitutes() {
    // Liberation Sans shares Arial's metrics, and at these sizes it comes
    // close to the widths that the layout was drawn for with MS Sans Serif.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
}

QFont MakeFont(const FontSpec& spec, int pixelsPerInch) {
    QFont font(QString::fromLatin1(spec.Face));
    font.setPixelSize(CharacterHeightPixels(spec.Points, pixelsPerInch));
    font.setBold(spec.Bold);
    font.setUnderline(spec.Underline);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

void ApplyFont(QWidget& control, const FontSpec& spec, int pixelsPerInch) {
    control.setFont(MakeFont(spec, pixelsPerInch));
    if (spec.Colour.isValid()) {
        QPalette palette = control.palette();
        // Text is drawn in the role that contrasts with the background: window
        // text, or button text on a button-face background, or field text.
        palette.setColor(QPalette::WindowText, spec.Colour);
        palette.setColor(QPalette::ButtonText, spec.Colour);
        palette.setColor(QPalette::Text, spec.Colour);
        control.setPalette(palette);
    }
}

}  // namespace orbivane::toolkit
