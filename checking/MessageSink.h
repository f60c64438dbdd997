#pragma once

#include <string>

namespace orbivane {

// The modal messages through which the input checks tell the user why an
// input was refused.
class MessageSink {
public:
    virtual ~MessageSink() = default;

    // Takes a UTF-8 text. Shows it in a modal message with a single OK
    // button and returns only after the user has closed it.
    virtual void Show(const std::string& text) = 0;
};

}  // namespace orbivane
