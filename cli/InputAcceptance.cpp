#include "cli/InputAcceptance.h"

#include "checking/FieldAccess.h"
#include "checking/InputChecks.h"
#include "checking/MessageSink.h"

#include <array>
#include <cstdint>
#include <utility>

namespace orbivane::cli {
namespace {

// The six fields held in memory: the checks write their corrections here
// and read them back, and the corrected values go nowhere else.
class HeldFields final : public FieldAccess {
public:
    explicit HeldFields(const DateTimeInput& input)
        : values_{input.Day, input.Month, input.Year, input.Hour, input.Minute, input.Second} {}

    std::int32_t ReadInteger(InputField field) override { return values_[Index(field)]; }
    void WriteInteger(InputField field, std::int32_t value) override { values_[Index(field)] = value; }

private:
    static std::size_t Index(InputField field) { return static_cast<std::size_t>(field); }

    std::array<std::int32_t, 6> values_;
};

static_assert(static_cast<std::size_t>(InputField::Second) == 5,
              "the fields are held in the order of InputField");

// Keeps every message instead of showing it.
class RecordedMessages final : public MessageSink {
public:
    void Show(const std::string& text) override { texts_.push_back(text); }

    std::vector<std::string> Take() { return std::move(texts_); }
    bool Empty() const { return texts_.empty(); }

private:
    std::vector<std::string> texts_;
};

}  // namespace

std::vector<std::string> RefusalMessages(const DateTimeInput& input) {
    DateTimeInput checked = input;
    HeldFields fields(input);
    RecordedMessages messages;
    CheckDate(checked, fields, messages);
    if (messages.Empty()) {
        CheckTime(checked, fields, messages);
    }
    return messages.Take();
}

}  // namespace orbivane::cli
