#include "cli/Streams.h"

#include <utility>

namespace orbivane::cli {

BufferedOutput::BufferedOutput(ByteSink sink) : sink_(std::move(sink)) {
    text_.reserve(2 * PieceBytes);
}

bool BufferedOutput::Pass() {
    return text_.size() < PieceBytes ? error_ == 0 : Flush();
}

bool BufferedOutput::Flush() {
    if (error_ == 0 && !text_.empty()) {
        error_ = sink_(text_);
    }
    text_.clear();
    return error_ == 0;
}

}  // namespace orbivane::cli
