#include "toolkit/Label.h"

namespace orbivane::toolkit {

Label::Label(QWidget* parent) : QLabel(parent) {
    setWordWrap(false);
    setTextFormat(Qt::PlainText);
    setMargin(0);
    setIndent(0);
}

void Label::Place(const QRect& designRectangle, Anchor anchor) {
    anchor_ = anchor;
    anchoredEdge_ = anchor == Anchor::Left ? designRectangle.left() : designRectangle.left() + designRectangle.width();
    setAlignment((anchor == Anchor::Left ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignTop);
    setGeometry(designRectangle);
    FitToText();
}

void Label::SetText(const std::string& text) {
    const QString newText = QString::fromStdString(text);
    if (newText != QLabel::text()) {
        setText(newText);
        FitToText();
    }
}

void Label::FitToText() {
    const QSize size = sizeHint();
    const int left = anchor_ == Anchor::Left ? anchoredEdge_ : anchoredEdge_ - size.width();
    setGeometry(left, y(), size.width(), size.height());
}

}  // namespace orbivane::toolkit
