#pragma once

#include <QColor>
#include <QFont>

class QWidget;

namespace orbivane::toolkit {

// A font as a window layout names it: face, size in points, style and
// colour. The character height in pixels follows from the points and the
// screen's logical resolution, 11 pixels for 8 points at 96 pixels per inch.
struct FontSpec {
    const char* Face;
    int Points;
    bool Bold;
    bool Underline;
    QColor Colour;
};

inline constexpr int DesignPixelsPerInch = 96;
inline constexpr int PointsPerInch = 72;

// The toolkit's default font: the window font, and the font of whatever has
// none of its own (message boxes, the error report, menus). Its colour is
// the system's window text.
inline const FontSpec DefaultFont{"MS Sans Serif", 8, false, false, QColor()};

// Character height in pixels of a font of the given points at the given
// logical resolution, rounded to the nearest pixel.
int CharacterHeightPixels(int points, int pixelsPerInch);

// The font at the given logical resolution, named by the registered
// substitute of the design face where there is one.
QFont MakeFont(const FontSpec& design, int pixelsPerInch);

// Registers the installed faces that stand in for the window faces that
// Linux lacks ("MS Sans Serif", "Arial"), and makes DefaultFont, at the
// primary screen's logical resolution, the font of every control without
// one of its own, so that nothing is drawn in whatever face the system
// happens to prefer. Needs a QApplication; call it before building a form.
void SetApplicationDefaultFont();

// Gives the control the font and its colour for text.
void ApplyFont(QWidget& control, const FontSpec& design, int pixelsPerInch);

}  // namespace orbivane::toolkit
