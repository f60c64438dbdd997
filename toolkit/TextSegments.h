#pragma once

#include <QAccessible>
#include <QString>

namespace orbivane::toolkit {

// A run of UTF-16 units [Start, End) of a text; both -1 for an offset
// outside the text.
struct TextSpan {
    int Start = -1;
    int End = -1;

    friend bool operator==(const TextSpan&, const TextSpan&) = default;
};

// The text of a single-line field cut into segments that cover it without
// gaps: characters (grapheme clusters, so that a surrogate pair or a letter
// with its combining marks is one), words and the runs between them,
// sentences; a line, a paragraph and "no boundary" are the whole text.
//
// offset runs from 0 to text.size(); any other offset gives {-1, -1}. At
// text.size() the character is the empty span there and every other kind
// is the last segment; an empty text is the empty span {0, 0}. Before and
// after give the neighbouring segment, or the empty span at the text's
// start or end where there is none. Each answer takes time linear in the
// length of the text, whatever the offset.
TextSpan SegmentAt(const QString& text, int offset, QAccessible::TextBoundaryType boundary);
TextSpan SegmentBefore(const QString& text, int offset, QAccessible::TextBoundaryType boundary);
TextSpan SegmentAfter(const QString& text, int offset, QAccessible::TextBoundaryType boundary);

}  // namespace orbivane::toolkit
