#include "cli/KeyedRecords.h"

namespace orbivane::cli {

void KeyedRecords::Append(OutputFormat format, std::span<const std::string> values, std::string& out) const {
    Append(
        format,
        [values](std::size_t index, std::string& text) {
            text.append(values[index]);
            return !values[index].empty();
        },
        out);
}

void KeyedRecords::AppendCsvHeader(std::string& out) const {
    for (std::size_t index = 0; index < fields_.size(); ++index) {
        if (index > 0) {
            out.push_back(',');
        }
        out.append(fields_[index].Key);
    }
    out.push_back('\n');
}

std::vector<std::string_view> KeyedRecords::Keys() const {
    std::vector<std::string_view> keys;
    keys.reserve(fields_.size());
    for (const Field& field : fields_) {
        keys.push_back(field.Key);
    }
    return keys;
}

}  // namespace orbivane::cli
