#pragma once

#include "window/Unit1.h"

#include <string>

namespace orbivane {

// What a screen reader hears after a calculation (UTF-8): each announced
// result (MainWindowAnnouncedResults) with its caption, in the order of
// the captions' table, as the window shows them, e.g. "Semana GPS: 2035,
// Dia do Ano: 6, ...". Takes the window with its results written.
std::string ResultAnnouncementText(const TForm1& form);

}  // namespace orbivane
