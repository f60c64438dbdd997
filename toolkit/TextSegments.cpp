#include "toolkit/TextSegments.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <vector>

namespace orbivane::toolkit {
namespace {

// The offsets where segments meet, from 0 to the text's length, ascending.
// Qt's own walk in QAccessibleTextInterface steps with the boundary finder
// until it passes the text's length, which it never does from the end of
// the text (the finder answers -1 there), so it spins for ever; this walk
// goes forward only and stops at the first answer that does not advance.
std::vector<int> SegmentEdges(const QString& text, QAccessible::TextBoundaryType boundary) {
    const int length = static_cast<int>(text.size());
    std::vector<int> edges{0};
    QTextBoundaryFinder::BoundaryType kind = QTextBoundaryFinder::Grapheme;
    switch (boundary) {
    case QAccessible::CharBoundary:
        break;
    case QAccessible::WordBoundary:
        kind = QTextBoundaryFinder::Word;
        break;
    case QAccessible::SentenceBoundary:
        kind = QTextBoundaryFinder::Sentence;
        break;
    case QAccessible::ParagraphBoundary:
    case QAccessible::LineBoundary:
    case QAccessible::NoBoundary:
        if (length > 0) {
            edges.push_back(length);
        }
        return edges;
    }
    QTextBoundaryFinder finder(kind, text);
    int previous = 0;
    for (qsizetype next = finder.toNextBoundary(); next > previous && next < length; next = finder.toNextBoundary()) {
        previous = static_cast<int>(next);
        // Between two characters that are neither of a word, the word
        // finder marks a boundary that starts and ends nothing: the run of
        // them between two words stays one segment, as in Qt.
        if (kind != QTextBoundaryFinder::Word ||
            (finder.boundaryReasons() & (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem))) {
            edges.push_back(previous);
        }
    }
    if (length > 0) {
        edges.push_back(length);
    }
    return edges;
}

// The segment between edges[index] and the next edge.
TextSpan SegmentFrom(const std::vector<int>& edges, std::size_t index) {
    return {edges[index], edges[index + 1]};
}

}  // namespace

TextSpan SegmentAt(const QString& text, int offset, QAccessible::TextBoundaryType boundary) {
    const int length = static_cast<int>(text.size());
    if (offset < 0 || offset > length) {
        return {};
    }
    if (offset == length && (length == 0 || boundary == QAccessible::CharBoundary)) {
        return {length, length};
    }
    const std::vector<int> edges = SegmentEdges(text, boundary);
    const auto after = std::ranges::upper_bound(edges, std::min(offset, length - 1));
    return SegmentFrom(edges, static_cast<std::size_t>(after - edges.begin() - 1));
}

TextSpan SegmentBefore(const QString& text, int offset, QAccessible::TextBoundaryType boundary) {
    const TextSpan at = SegmentAt(text, offset, boundary);
    if (at.Start <= 0) {
        return at.Start < 0 ? at : TextSpan{0, 0};
    }
    const std::vector<int> edges = SegmentEdges(text, boundary);
    const auto start = std::ranges::lower_bound(edges, at.Start);
    return SegmentFrom(edges, static_cast<std::size_t>(start - edges.begin() - 1));
}

TextSpan SegmentAfter(const QString& text, int offset, QAccessible::TextBoundaryType boundary) {
    const TextSpan at = SegmentAt(text, offset, boundary);
    const int length = static_cast<int>(text.size());
    if (at.Start < 0 || at.End == length) {
        return at.Start < 0 ? at : TextSpan{length, length};
    }
    const std::vector<int> edges = SegmentEdges(text, boundary);
    const auto end = std::ranges::lower_bound(edges, at.End);
    return SegmentFrom(edges, static_cast<std::size_t>(end - edges.begin()));
}

}  // namespace orbivane::toolkit
