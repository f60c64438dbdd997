#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace orbivane::toolkit {

// Runs an event handler. An exception that escapes it never reaches Qt's
// event loop: it is shown in the default error report, and when the user
// has closed that the loop goes on.
void Dispatch(const std::function<void()>& handler) noexcept;

// The text of the default error report: the message, with a full stop
// appended when its last byte sorts after "." (so "value" gains one, "1."
// and "x!" do not; an empty message stays empty).
std::string ErrorReportText(std::string_view message);

}  // namespace orbivane::toolkit
