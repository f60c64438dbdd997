#pragma once

#include "checking/MessageSink.h"

namespace orbivane {

// Shows each message in the toolkit's modal message box and returns when
// the user has closed it.
class MessageBoxSink : public MessageSink {
public:
    void Show(const std::string& text) override;
};

}  // namespace orbivane
