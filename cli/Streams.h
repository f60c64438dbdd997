#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace orbivane::cli {

// Where output goes: writes all of bytes and returns 0, or returns the
// errno of the write that failed.
using ByteSink = std::function<int(std::string_view bytes)>;

// Where input comes from: reads up to size bytes into buffer and returns
// how many (0 at the end), or minus the errno of a failed read.
using ByteSource = std::function<std::ptrdiff_t(char* buffer, std::size_t size)>;

// Output gathered in memory and handed to a sink in large pieces. After a
// failed write nothing more is handed on, and the failure is kept.
class BufferedOutput {
public:
    explicit BufferedOutput(ByteSink sink);

    // Where a caller appends what it writes.
    std::string& Text() { return text_; }

    // Hands the gathered text to the sink once it has grown past a piece.
    // Returns false once a write has failed.
    bool Pass();

    // Hands on all that is gathered. Returns false once a write has failed.
    bool Flush();

    // The errno of the failed write, 0 while none has failed.
    int Error() const { return error_; }

private:
    static constexpr std::size_t PieceBytes = std::size_t{64} * 1024;

    ByteSink sink_;
    std::string text_;
    int error_ = 0;
};

}  // namespace orbivane::cli
