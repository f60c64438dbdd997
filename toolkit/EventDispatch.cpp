#include "toolkit/EventDispatch.h"

#include "toolkit/MessageBoxes.h"

#include <exception>

namespace orbivane::toolkit {

std::string ErrorReportText(std::string_view message) {
    std::string text(message);
    // Bytes compare unsigned, so a message ending in any non-ASCII UTF-8
    // byte gains a full stop as well.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) {
        text.push_back('.');
    }
    return text;
}

void Dispatch(const std::function<void()>& handler) noexcept {
    std::string message;
    try {
        handler();
        return;
    } catch (const std::exception& error) {
        message = error.what();
    } catch (...) {
        message = "Unknown error";
    }
    // The report opens after the handler has fully unwound, as the loop
    // would show it once the event has ended.
    try {
        ShowErrorReport(ErrorReportText(message));
    } catch (...) {
        // Nothing is left to report to; the event loop goes on regardless.
    }
}

}  // namespace orbivane::toolkit
