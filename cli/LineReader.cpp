#include "cli/LineReader.h"

#include <algorithm>
#include <utility>

namespace orbivane::cli {
namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

LineReader::LineReader(ByteSource source, std::function<void()> beforeWaiting)
    : source_(std::move(source)), beforeWaiting_(std::move(beforeWaiting)) {
    line_.reserve(LongestLineBytes + 1);
}

bool LineReader::Refill() {
    if (ended_) {
        return false;
    }
    beforeWaiting_();
    const std::ptrdiff_t count = source_(piece_.data(), piece_.size());
    if (count <= 0) {
        ended_ = true;
        error_ = count < 0 ? static_cast<int>(-count) : 0;
        return false;
    }
    position_ = 0;
    filled_ = static_cast<std::size_t>(count);
    return true;
}

LineReader::Status LineReader::Next() {
    line_.clear();
    bool tooLong = false;
    bool any = false;
    while (true) {
        if (position_ == filled_ && !Refill()) {
            if (error_ != 0) {
                return Status::Failed;
            }
            if (!any) {
                return Status::End;
            }
            break;
        }
        any = true;
        const char* const start = piece_.data() + position_;
        const char* const end = piece_.data() + filled_;
        const char* const newline = std::find(start, end, '\n');
        const auto length = static_cast<std::size_t>(newline - start);
        // Keeps one byte past the longest line, enough to tell that it is
        // too long, and drops the rest.
        if (!tooLong) {
            line_.append(start, std::min(length, LongestLineBytes + 1 - line_.size()));
            tooLong = line_.size() > LongestLineBytes;
        }
        position_ += length;
        if (newline != end) {
            ++position_;
            break;
        }
    }
    ++lineNumber_;
    // A list saved by a Windows editor starts with a byte-order mark.
    if (lineNumber_ == 1 && line_.starts_with(ByteOrderMark)) {
        line_.erase(0, ByteOrderMark.size());
    }
    if (line_.ends_with('\r')) {
        line_.pop_back();
    }
    if (tooLong && line_.size() > LongestLineBytes) {
        return Status::TooLong;
    }
    return Status::Line;
}

}  // namespace orbivane::cli
