#pragma once

#include "window/Unit1.h"

#include "toolkit/Fonts.h"

#include <QRect>

#include <span>
#include <variant>

namespace orbivane {

// Where a control sits: the window's client area or one of its group boxes.
enum class Container { Client, GroupBox1, GroupBox2, GroupBox3 };

enum class FontRole {
    Window,         // "MS Sans Serif" 8 pt
    Group,          // "MS Sans Serif" 8 pt bold
    Result,         // "MS Sans Serif" 9 pt bold
    Product,        // "MS Sans Serif" 10 pt bold
    Link,           // "MS Sans Serif" 8 pt underlined, navy
    SignatureName,  // "Arial" 8 pt
    SignatureLine,  // "Arial" 7 pt
    SignatureLink,  // "Arial" 9 pt underlined, navy
};

enum class TextAlignment { Left, Right };

// What sets a control apart beyond its font: the reference link field has
// no border and a light background, and is read-only to assistive
// technology (its edits revert); the button shows the hand pointer; a
// caption is never drawn wider than its design width, so that it keeps its
// gap to the control beside it whatever the face that stands in.
enum class Look { Plain, LinkField, HandPointer, Caption };

// Labels whose text reads from the right keep their right edge, but only
// where the user's language reads that way.
enum class ReadingOrder { LeftToRight, RightToLeft };

using ControlSlot = std::variant<toolkit::GroupBox * TForm1::*, toolkit::Label * TForm1::*, toolkit::Edit * TForm1::*,
                                 toolkit::Button * TForm1::*, toolkit::Image * TForm1::*>;

inline constexpr int NoTabStop = -1;

// One control of the window. Positions and sizes are pixels at 96 pixels
// per inch, relative to the container's outer top-left corner; label sizes
// are those of their design texts, since labels size themselves.
struct ControlLayout {
    ControlSlot Slot;
    const char* Name;
    Container Parent;
    QRect Bounds;
    FontRole Font;
    const char* Text;  // for a picture frame, the resource path of its JPEG data
    TextAlignment Alignment;
    ReadingOrder Reading;
    Look Appearance;
    int TabOrder;  // within the container; NoTabStop for controls without focus
};

struct WindowLayout {
    const char* Caption;
    QRect OuterBounds;  // screen position and outer size, frame included
};

// What assistive technology calls a control whose text does not say what
// it holds, and what it tells of the form that the control takes.
struct AccessibleText {
    ControlSlot Slot;
    const char* Name;         // empty for the control's own
    const char* Description;  // empty for none
};

// A result label and the caption beside it that names it. The result's
// text can be selected and copied; the results' table is in reading order,
// the order in which Up and Down move between them (ResultsKey).
struct ResultCaption {
    toolkit::Label* TForm1::*Caption;
    toolkit::Label* TForm1::*Result;
};

// The key that takes the focus to the results and back, outside the Tab
// order: F6, the desktop's key for moving between the panes of a window.
// A mnemonic would need a marked letter in a caption.
inline constexpr Qt::Key ResultsKey = Qt::Key_F6;

// A result that a screen reader hears after each calculation, with its
// caption (ResultCaption).
using AnnouncedResult = toolkit::Label* TForm1::*;

extern const WindowLayout MainWindowLayout;
std::span<const ControlLayout> MainWindowControls();
std::span<const AccessibleText> MainWindowAccessibleTexts();
std::span<const ResultCaption> MainWindowResultCaptions();
std::span<const AnnouncedResult> MainWindowAnnouncedResults();
const toolkit::FontSpec& FontOf(FontRole role);

}  // namespace orbivane
