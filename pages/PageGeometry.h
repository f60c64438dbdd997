#pragma once

#include "pages/CalendarPage.h"

namespace orbivane::pages {

// Every length of the pages is in millimetres; font sizes are in points.
inline constexpr double MillimetresPerInch = 25.4;
inline constexpr double PointsPerInch = 72.0;
inline constexpr double PointsPerMillimetre = PointsPerInch / MillimetresPerInch;

struct PageSize {
    double Width;   // mm, landscape
    double Height;  // mm
};

// ISO 216 A4 is 210 mm x 297 mm; US Letter is 8.5 in x 11 in.
inline constexpr PageSize A4Landscape{297.0, 210.0};
inline constexpr PageSize LetterLandscape{11.0 * MillimetresPerInch, 8.5 * MillimetresPerInch};

// Takes a paper. Returns its size in landscape.
constexpr PageSize SizeOf(Paper paper) {
    return paper == Paper::Letter ? LetterLandscape : A4Landscape;
}

// The printable area's distance from every edge: home printers leave 3 to
// 6 mm unprinted, and a page shrunk "to fit" by a print dialog loses a few
// millimetres more; 12 mm keeps every line on paper either way.
inline constexpr double PageMargin = 12.0;

// A box on the page: its top left corner and size, in mm.
struct Box {
    double Left;
    double Top;
    double Width;
    double Height;

    double Right() const { return Left + Width; }
    double Bottom() const { return Top + Height; }
};

}  // namespace orbivane::pages
