#include "toolkit/Label.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QStyleHints>

#include <algorithm>

namespace orbivane::toolkit {
namespace {

// Letter spacing is kept in Qt's fixed point of 1/64 pixel.
constexpr int SpacingStepsPerPixel = 64;
constexpr qreal SpacingStepPixels = 1.0 / SpacingStepsPerPixel;

// Rounding each advance to a whole pixel widens a text by less than a pixel
// a letter, so one pixel a letter past the computed spacing is as far as
// tightening can help: where the text is still wider (a width no text
// reaches, or a font or screen that does not honour the spacing), it is
// left at that.
constexpr int MostTighteningSteps = SpacingStepsPerPixel;

// An action's text as Qt's text controls show it: Qt's translation in
// their context, then the shortcut after a tab where the desktop shows
// shortcuts in context menus.
QString MenuText(const char* qtText, QKeySequence::StandardKey shortcut) {
    QString text = QCoreApplication::translate("QWidgetTextControl", qtText);
    if (QGuiApplication::styleHints()->showShortcutsInContextMenus()) {
        text += QLatin1Char('\t') + QKeySequence(shortcut).toString(QKeySequence::NativeText);
    }
    return text;
}

}  // namespace

Label::Label(QWidget* parent) : Control(parent) {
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
        // Without the focus there is no selection to keep: the text control
        // goes, and the new text is laid out as a plain label's.
        if (selectable_ == Selectable::OnDemand && textInteractionFlags() != Qt::NoTextInteraction && !hasFocus()) {
            setTextInteractionFlags(Qt::NoTextInteraction);
        }
        setText(newText);
        FitToText();
    }
}

std::string Label::Text() const {
    return text().toStdString();
}

void Label::KeepWithinWidth(int widthPixels) {
    QFont narrowed = font();
    narrowed.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    setFont(narrowed);
    const int naturalWidth = sizeHint().width();
    if (naturalWidth > widthPixels && !text().isEmpty()) {
        // Qt adds the spacing after every character, the last included.
        qreal spacing = static_cast<qreal>(widthPixels - naturalWidth) / static_cast<qreal>(text().size());
        narrowed.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
        setFont(narrowed);
        // Advances round to whole pixels: tighten by the smallest step
        // until the rounded width fits as well.
        for (int step = 0; step < MostTighteningSteps && sizeHint().width() > widthPixels; ++step) {
            spacing -= SpacingStepPixels;
            narrowed.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
            setFont(narrowed);
        }
    }
    FitToText();
}

void Label::SetCaptionOf(Label& result) {
    // Qt's relations and the name of an empty label follow the buddy.
    setBuddy(&result.QtWidget());
}

// Qt's label holds a text control whenever it can take the focus, so a
// label that may be selected takes none until it is pressed on or given
// the keyboard focus. Qt sets the focus policy with the interaction: the
// focus by a click while there is one, none without.
void Label::SetSelectable(Selectable selectable) {
    selectable_ = selectable;
    setTextInteractionFlags(selectable == Selectable::Kept ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
}

void Label::TakeKeyboardFocus() {
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFocus(Qt::ShortcutFocusReason);
    setSelection(0, static_cast<int>(text().size()));
}

// The press that makes the text control gives the focus as well, as
// Qt would have before the press had the label taken it.
void Label::mousePressEvent(QMouseEvent* event) {
    if (MakeTextControl()) {
        setFocus(Qt::MouseFocusReason);
    }
    QLabel::mousePressEvent(event);
}

// Qt's label drops the selection when the focus goes elsewhere, but not
// for a menu or another window, which may still use it. Going elsewhere,
// the keyboard's selecting ends with it, and with it the text cursor, so
// that a later click shows no cursor, as ever.
void Label::focusOutEvent(QFocusEvent* event) {
    QLabel::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason &&
        (textInteractionFlags() & Qt::TextSelectableByKeyboard)) {
        setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
}

bool Label::MakeTextControl() {
    if (selectable_ == Selectable::Never || textInteractionFlags() != Qt::NoTextInteraction) {
        return false;
    }
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    return true;
}

void Label::contextMenuEvent(QContextMenuEvent* event) {
    if (selectable_ == Selectable::Never) {
        QLabel::contextMenuEvent(event);
        return;
    }
    MakeTextControl();
    QMenu menu(this);
    QAction* copy = menu.addAction(MenuText("&Copy", QKeySequence::Copy));
    copy->setEnabled(hasSelectedText());
    connect(copy, &QAction::triggered, this, [this] { QGuiApplication::clipboard()->setText(selectedText()); });
    QAction* selectAll = menu.addAction(MenuText("Select All", QKeySequence::SelectAll));
    selectAll->setEnabled(!text().isEmpty());
    connect(selectAll, &QAction::triggered, this, [this] { setSelection(0, static_cast<int>(text().size())); });
    menu.exec(event->globalPos());
}

// One line of the font high whatever the text, the empty text included;
// taller only where a glyph of another face needs it.
void Label::FitToText() {
    QSize size = sizeHint();
    const int lineHeight =
        fontMetrics().boundingRect(0, 0, 0, 0, Qt::AlignLeft | Qt::AlignTop, QStringLiteral(" ")).height();
    size.setHeight(std::max(size.height(), lineHeight));
    const int left = anchor_ == Anchor::Left ? anchoredEdge_ : anchoredEdge_ - size.width();
    setGeometry(left, y(), size.width(), size.height());
}

}  // namespace orbivane::toolkit
