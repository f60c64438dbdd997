#include "cli/HelpLayout.h"

#include "cli/DisplayWidth.h"
#include "gnss/IgsArchives.h"
#include "gnss/TimeScales.h"

#include <vector>

namespace orbivane::cli {

// Greedy filling, as the help's hand-wrapped paragraphs were laid out, so
// that a list written from a table reads like the text around it.
void AppendWrapped(std::string& out, std::string_view words, std::size_t indentColumns, std::size_t lineColumns) {
    std::size_t column = indentColumns;
    bool lineEmpty = true;
    while (!words.empty()) {
        const std::size_t end = words.find(' ');
        const std::string_view word = words.substr(0, end);
        words = end == std::string_view::npos ? std::string_view{} : words.substr(end + 1);
        const std::size_t width = DisplayWidth(word);
        if (!lineEmpty && column + 1 + width > lineColumns) {
            out.push_back('\n');
            out.append(indentColumns, ' ');
            column = indentColumns;
            lineEmpty = true;
        }
        if (!lineEmpty) {
            out.push_back(' ');
            ++column;
        }
        out.append(word);
        column += width;
        lineEmpty = false;
    }
    out.push_back('\n');
}

std::string JoinedList(std::span<const std::string> items, std::string_view lastJoin) {
    std::string text;
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (index > 0) {
            const bool last = index + 1 == items.size();
            if (last && !lastJoin.empty()) {
                text.append(" ").append(lastJoin).append(" ");
            } else {
                text.append(", ");
            }
        }
        text.append(items[index]);
    }
    return text;
}

std::string ScaleNamesListed() {
    std::vector<std::string> names;
    for (const scales::ScaleName& scale : scales::ScaleNames()) {
        names.emplace_back(scale.Key);
    }
    return JoinedList(names, "ou");
}

std::string ArchiveNamesListed() {
    std::vector<std::string> names;
    for (const igs::ArchiveRoot& archive : igs::ArchiveRoots()) {
        names.emplace_back(archive.Name);
    }
    return JoinedList(names, "ou");
}

}  // namespace orbivane::cli
