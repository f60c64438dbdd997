/*
 * Forwards each message to the toolkit, keeping no state between calls.
 */
#include "window/MessageBoxSink.h"

#include "toolkit/MessageBoxes.h"

namespace orbivane {

void MessageBoxSink::Show(const std::string& text) {
    toolkit::ShowMessage(text);
}

}  // namespace orbivane
