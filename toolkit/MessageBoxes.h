#pragma once

#include <string>

namespace orbivane::toolkit {

// A modal box with the text, a single OK button and no icon, captioned with
// the application title: a dialog of the main window, centred on the
// screen where the window system lets the program place its windows (X11),
// and placed by the compositor on Wayland. Returns when the user has
// closed it; meanwhile the main window takes no input but repaints.
void ShowMessage(const std::string& text);

// The default error report: as ShowMessage, with the critical (stop) icon.
// The text is shown as given; see ErrorReportText for its full stop.
void ShowErrorReport(const std::string& text);

}  // namespace orbivane::toolkit
