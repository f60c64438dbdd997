/*
 * Holds the main window as constant data: fonts, controls, accessible texts, and the pairs of
 * captions and results. The tables refer to controls by pointers to TForm1 members, so they can be
 * written before any form exists and only take effect when applied to one. Other code reads them
 * through the functions at the end, which hand out views and copy nothing. The tables lean on each
 * other: a control row names its font by role and its container by enumerator, and the later
 * tables point to members that the control table must have filled.
 */
#include "window/Unit1Layout.h"

#include "resources/ResourcePaths.h"

#include <array>

namespace orbivane {
namespace {

using L = TextAlignment;
using R = ReadingOrder;
using F = FontRole;
using C = Container;
using K = Look;

// This colour and Navy stand ahead of Fonts because its initialisers use them, and objects in one
// source file are initialised in the order of their definitions.
const QColor WindowText;  // invalid: the system's window-text colour
const QColor Navy(0, 0, 128);

// Indexed by the numeric value of FontRole, so the entries must keep the order of that
// enumeration: Product is 3 and picks the 10 point bold entry. A role added in the middle needs
// its entry at the same place. If the size is raised without a new entry, the last element is
// value-initialised and the compiler does not object. After family and point size come bold,
// underline and colour. The first entry does double duty: it is the window's font and also the one
// from which the assembler derives its scale, so changing it can affect the size of every control.
const std::array<toolkit::FontSpec, 8> Fonts{{
    toolkit::DefaultFont,                            // Window
    {"MS Sans Serif", 8, true, false, WindowText},   // Group
    {"MS Sans Serif", 9, true, false, WindowText},   // Result
    {"MS Sans Serif", 10, true, false, WindowText},  // Product
    {"MS Sans Serif", 8, false, true, Navy},         // Link
    {"Arial", 8, false, false, WindowText},          // SignatureName
    {"Arial", 7, false, false, WindowText},          // SignatureLine
    {"Arial", 9, false, true, Navy},                 // SignatureLink
}};

// clang-format off
const ControlLayout Controls[] = {
    // Slot               Name         Parent        Left  Top  Width Height  Font        Text                      Align    Reading            Look  Tab
    {&TForm1::GroupBox1, "GroupBox1", C::Client,    {24,  88,  271, 137}, F::Group,   "Entrada:",               L::Left, R::LeftToRight, K::Plain, 0},
    {&TForm1::GroupBox2, "GroupBox2", C::Client,    {304, 88,  201, 189}, F::Group,   "Resultados:",            L::Left, R::LeftToRight, K::Plain, 1},
    {&TForm1::GroupBox3, "GroupBox3", C::Client,    {24,  233, 271, 96},  F::Group,   "Efemérides Precisas:",   L::Left, R::LeftToRight, K::Plain, 2},

    // Input group: date row, time row, the button.
    {&TForm1::Label1,    "Label1",    C::GroupBox1, {8,   32,  97,  13},  F::Window,  "Data (dd/mm/aaaa):",     L::Left, R::LeftToRight, K::Caption, NoTabStop},
    {&TForm1::Edit1,     "Edit1",     C::GroupBox1, {112, 24,  31,  21},  F::Window,  "06",                     L::Left, R::LeftToRight, K::Plain, 0},
    {&TForm1::Label3,    "Label3",    C::GroupBox1, {149, 32,  5,   13},  F::Window,  "/",                      L::Left, R::LeftToRight, K::Caption, NoTabStop},
    {&TForm1::Edit2,     "Edit2",     C::GroupBox1, {160, 24,  31,  21},  F::Window,  "01",                     L::Left, R::LeftToRight, K::Plain, 1},
    {&TForm1::Label5,    "Label5",    C::GroupBox1, {197, 32,  5,   13},  F::Window,  "/",                      L::Left, R::LeftToRight, K::Caption, NoTabStop},
    {&TForm1::Edit3,     "Edit3",     C::GroupBox1, {208, 24,  37,  21},  F::Window,  "1980",                   L::Left, R::LeftToRight, K::Plain, 2},
    {&TForm1::Label2,    "Label2",    C::GroupBox1, {8,   72,  79,  13},  F::Window,  "Hora (hh:mm:ss):",       L::Left, R::LeftToRight, K::Caption, NoTabStop},
    {&TForm1::Edit4,     "Edit4",     C::GroupBox1, {112, 64,  24,  21},  F::Window,  "00",                     L::Left, R::LeftToRight, K::Plain, 3},
    {&TForm1::Label24,   "Label24",   C::GroupBox1, {140, 71,  6,   13},  F::Window,  "h",                      L::Left, R::LeftToRight, K::Caption, NoTabStop},
    {&TForm1::Label4,    "Label4",    C::GroupBox1, {152, 72,  5,   13},  F::Group,   ":",                      L::Left, R::LeftToRight, K::Caption, NoTabStop},
    {&TForm1::Edit5,     "Edit5",     C::GroupBox1, {161, 64,  25,  21},  F::Window,  "00",                     L::Left, R::LeftToRight, K::Plain, 4},
    {&TForm1::Label25,   "Label25",   C::GroupBox1, {190, 71,  8,   13},  F::Window,  "m",                      L::Left, R::LeftToRight, K::Caption, NoTabStop},
    {&TForm1::Label6,    "Label6",    C::GroupBox1, {201, 72,  5,   13},  F::Group,   ":",                      L::Left, R::LeftToRight, K::Caption, NoTabStop},
    {&TForm1::Edit6,     "Edit6",     C::GroupBox1, {210, 64,  24,  21},  F::Window,  "01",                     L::Left, R::LeftToRight, K::Plain, 5},
    {&TForm1::Label26,   "Label26",   C::GroupBox1, {238, 71,  5,   13},  F::Window,  "s",                      L::Left, R::LeftToRight, K::Plain, NoTabStop},
    {&TForm1::Button1,   "Button1",   C::GroupBox1, {96,  100, 75,  25},  F::Group,   "Calcular",               L::Left, R::LeftToRight, K::HandPointer, 6},

    // Results group: captions on the left, results at left 95.
    {&TForm1::Label7,    "Label7",    C::GroupBox2, {8,   33,  67,  13},  F::Window,  "Semana GPS:",            L::Left, R::LeftToRight, K::Caption, NoTabStop},
    {&TForm1::Label27,   "Label27",   C::GroupBox2, {95,  32,  5,   13},  F::Result,  "",                       L::Left, R::LeftToRight, K::Plain, NoTabStop},
    {&TForm1::Label8,    "Label8",    C::GroupBox2, {8,   66,  55,  13},  F::Window,  "Dia Juliano:",           L::Left, R::LeftToRight, K::Caption, NoTabStop},
    {&TForm1::Label28,   "Label28",   C::GroupBox2, {95,  66,  5,   13},  F::Result,  "",                       L::Left, R::LeftToRight, K::Plain, NoTabStop},
    {&TForm1::Label10,   "Label10",   C::GroupBox2, {8,   99,  56,  13},  F::Window,  "Dia do Ano:",            L::Left, R::LeftToRight, K::Caption, NoTabStop},
    {&TForm1::Label29,   "Label29",   C::GroupBox2, {95,  99,  5,   13},  F::Result,  "",                       L::Left, R::RightToLeft, K::Plain, NoTabStop},
    {&TForm1::Label15,   "Label15",   C::GroupBox2, {8,   132, 74,  13},  F::Window,  "Dia da semana:",         L::Left, R::LeftToRight, K::Caption, NoTabStop},
    {&TForm1::Label30,   "Label30",   C::GroupBox2, {95,  132, 5,   13},  F::Result,  "",                       L::Left, R::LeftToRight, K::Plain, NoTabStop},
    {&TForm1::Label9,    "Label9",    C::GroupBox2, {8,   165, 82,  13},  F::Window,  "Segs da semana:",        L::Left, R::LeftToRight, K::Caption, NoTabStop},
    {&TForm1::Label31,   "Label31",   C::GroupBox2, {95,  165, 5,   13},  F::Result,  "",                       L::Left, R::LeftToRight, K::Plain, NoTabStop},

    // Precise-orbit group: the reference link, then one row per product.
    {&TForm1::Edit7,     "Edit7",     C::GroupBox3, {9,   16,  258, 19},  F::Link,    ReferenceAddress.data(),  L::Left, R::LeftToRight, K::LinkField, 0},
    {&TForm1::Label23,   "Label23",   C::GroupBox3, {8,   38,  36,  13},  F::Window,  "Predita:",               L::Left, R::LeftToRight, K::Caption, NoTabStop},
    {&TForm1::Label36,   "Label36",   C::GroupBox3, {85,  35,  5,   22},  F::Product, "",                       L::Left, R::LeftToRight, K::Plain, NoTabStop},
    {&TForm1::Label21,   "Label21",   C::GroupBox3, {8,   58,  37,  13},  F::Window,  "Rápida:",                L::Left, R::LeftToRight, K::Caption, NoTabStop},
    {&TForm1::Label35,   "Label35",   C::GroupBox3, {85,  55,  5,   16},  F::Product, "",                       L::Left, R::LeftToRight, K::Plain, NoTabStop},
    {&TForm1::Label32,   "Label32",   C::GroupBox3, {8,   78,  38,  13},  F::Window,  "Precisa:",               L::Left, R::LeftToRight, K::Caption, NoTabStop},
    {&TForm1::Label22,   "Label22",   C::GroupBox3, {85,  75,  5,   16},  F::Product, "",                       L::Left, R::LeftToRight, K::Plain, NoTabStop},

    // The pictures at the top, and the credit block: a heading between the
    // pictures, a signature at the bottom right.
    {&TForm1::Image1,    "Image1",    C::Client,    {24,  16,  81,  65},  F::Window,  resources::EmblemPicturePath,    L::Left, R::LeftToRight, K::Plain, NoTabStop},
    {&TForm1::Image2,    "Image2",    C::Client,    {424, 16,  81,  65},  F::Window,  resources::SatellitePicturePath, L::Left, R::LeftToRight, K::Plain, NoTabStop},
    {&TForm1::Label16,   "Label16",   C::Client,    {149, 16,  236, 13},  F::Result, "Orbivane " ORBIVANE_VERSION ": o calendário do tempo GPS", L::Left, R::LeftToRight, K::Plain, NoTabStop},
    {&TForm1::Label13,   "Label13",   C::Client,    {168, 32,  200, 13},  F::Window, "Semana GPS, dia juliano, dia do ano e os",  L::Left, R::LeftToRight, K::Plain, NoTabStop},
    {&TForm1::Label17,   "Label17",   C::Client,    {188, 48,  161, 13},  F::Window, "arquivos de órbitas do IGS do dia",         L::Left, R::LeftToRight, K::Plain, NoTabStop},
    {&TForm1::Label19,   "Label19",   C::Client,    {182, 64,  173, 13},  F::Window, "de uma data e hora em tempo GPS",           L::Left, R::LeftToRight, K::Plain, NoTabStop},
    {&TForm1::Label11,   "Label11",   C::Client,    {381, 280, 123, 14},  F::SignatureName, "Orbivane, versão " ORBIVANE_VERSION,        L::Right, R::LeftToRight, K::Plain, NoTabStop},
    {&TForm1::Label12,   "Label12",   C::Client,    {407, 294, 96,  12},  F::SignatureLine, "Calendário GPS exato",                      L::Right, R::LeftToRight, K::Plain, NoTabStop},
    {&TForm1::Label20,   "Label20",   C::Client,    {395, 307, 107, 12},  F::SignatureLine, "Sem rede e sem arquivos",                   L::Right, R::LeftToRight, K::Plain, NoTabStop},
    {&TForm1::Label18,   "Label18",   C::Client,    {395, 317, 108, 15},  F::SignatureLink, "Produtos do IGS",                           L::Right, R::LeftToRight, K::Plain, NoTabStop},
};

// The six date and time boxes show only digits and share one caption per row, so each gets a name
// of its own. The description repeats the whole pattern because "mm" alone is ambiguous: it is the
// month in Edit2 and the minute in Edit5. GroupBox2 is here for its description alone. That text
// spells out F6, so it must change together with ResultsKey. The order of the rows carries no
// meaning, since each is applied to its own control.
const AccessibleText AccessibleTexts[] = {
    // Slot              Name                                    Description
    {&TForm1::Edit1,     "Dia",                                  "dd, da data dd/mm/aaaa"},
    {&TForm1::Edit2,     "Mês",                                  "mm, da data dd/mm/aaaa"},
    {&TForm1::Edit3,     "Ano",                                  "aaaa, da data dd/mm/aaaa"},
    {&TForm1::Edit4,     "Hora",                                 "hh, da hora hh:mm:ss"},
    {&TForm1::Edit5,     "Minuto",                               "mm, da hora hh:mm:ss"},
    {&TForm1::Edit6,     "Segundo",                              "ss, da hora hh:mm:ss"},
    {&TForm1::Edit7,     "Endereço dos produtos do IGS",         ""},
    {&TForm1::GroupBox2, "",                                     "F6 leva aos resultados e volta; as setas passam de um a outro"},
    {&TForm1::Image1,    "Emblema: a Terra e uma órbita",        ""},
    {&TForm1::Image2,    "Satélite de navegação sobre a Terra",  ""},
};

// The row order matters: the assembler passes the results to LabelRoute in this order. It follows
// the screen, first the five rows of GroupBox2 from top 33 to 165, then the three of GroupBox3
// from top 38 to 78. The label numbers give no hint of the pairs, so check a pair by its position:
// Label23 at top 38 belongs with Label36 at top 35, to its right. Both columns have the same type,
// so swapped members would still compile. A result without a row is neither made selectable by the
// assembler nor put on the route.
const ResultCaption ResultCaptions[] = {
    // Caption          Result
    {&TForm1::Label7,   &TForm1::Label27},  // Semana GPS
    {&TForm1::Label8,   &TForm1::Label28},  // Dia Juliano
    {&TForm1::Label10,  &TForm1::Label29},  // Dia do Ano
    {&TForm1::Label15,  &TForm1::Label30},  // Dia da semana
    {&TForm1::Label9,   &TForm1::Label31},  // Segs da semana
    {&TForm1::Label23,  &TForm1::Label36},  // Predita
    {&TForm1::Label21,  &TForm1::Label35},  // Rápida
    {&TForm1::Label32,  &TForm1::Label22},  // Precisa
};

// The week, the day and the files are what the user came for; the Julian
// day and the seconds of the week stay on the screen, unannounced.
const AnnouncedResult AnnouncedResults[] = {
    &TForm1::Label27,  // Semana GPS
    &TForm1::Label29,  // Dia do Ano
    &TForm1::Label30,  // Dia da semana
    &TForm1::Label36,  // Predita
    &TForm1::Label35,  // Rápida
    &TForm1::Label22,  // Precisa
};
// clang-format on

}  // namespace

// The caption and the credit lines take the version from the project's
// (ORBIVANE_VERSION, set by the build).
const WindowLayout MainWindowLayout{"Orbivane " ORBIVANE_VERSION, {279, 158, 537, 370}};

// The assembler builds the rows in this order, so the group boxes come first and their contents
// after them. TabOrder counts from 0 anew in each container and must not repeat within it. Bounds
// are relative to the container: Edit1 at 112, 24 inside GroupBox1 at 24, 88 lies at 136, 112 in
// the window, and moves along with the group. Caption widths guard the gap to the result: Label9
// ends at 8 + 82 = 90, five pixels before Label31 at 95, so widening it eats into that space.
std::span<const ControlLayout> MainWindowControls() {
    // The span takes its length from the array, so a new row needs no count to be updated. The
    // array lives as long as the program, which lets CollectFocusChain keep pointers to its rows.
    return Controls;
}

std::span<const AccessibleText> MainWindowAccessibleTexts() {
    return AccessibleTexts;
}

std::span<const ResultCaption> MainWindowResultCaptions() {
    return ResultCaptions;
}

// Six of the eight results; Label28 and Label31 are left out. Each entry needs a row in
// ResultCaptions as well, since that is where its caption is found.
std::span<const AnnouncedResult> MainWindowAnnouncedResults() {
    return AnnouncedResults;
}

// The reference is to an element of a constant array that lasts as long as the program, so callers
// may keep it.
const toolkit::FontSpec& FontOf(FontRole role) {
    // The index is not checked, so the role must be one of the enumerators. A scoped enumeration
    // does not convert to an integer by itself, hence the cast: Link becomes 4, the underlined
    // navy entry at 8 points.
    return Fonts[static_cast<std::size_t>(role)];
}

}  // namespace orbivane
