#pragma once

#include "toolkit/Control.h"

#include <QLabel>

#include <string>

namespace orbivane::toolkit {

// A label that sizes itself to its text and never wraps. It keeps its left
// edge and grows to the right, or, when its text reads from the right, keeps
// its right edge and grows to the left.
class Label : public Control<QLabel> {
public:
    enum class Anchor { Left, Right };

    explicit Label(QWidget* parent);

    // Places the label by its design rectangle: the anchored edge stays
    // where this puts it whatever the text's width. In place of
    // Control::Place, since the label sizes itself.
    void Place(const QRect& designRectangle, Anchor anchor);

    // Shows text (UTF-8), unless the label already shows exactly that.
    void SetText(const std::string& text);

    // The text that the label shows (UTF-8).
    std::string Text() const;

    // Draws the present text no wider than widthPixels, where its font
    // draws it wider, by tightening the spacing between its letters evenly;
    // the glyphs keep their size. For a caption that must leave its gap to
    // the control beside it. Where no spacing makes it fit (a width of
    // nothing, or a font or screen that ignores the spacing), the text is
    // tightened by at most a pixel a letter past the spacing computed to
    // fit, and drawn at that width.
    void KeepWithinWidth(int widthPixels);

    // Makes this label the caption of result, a label beside it: assistive
    // technology reads result as labelled by this caption ("Semana GPS:
    // 2048") and, while result is empty, by the caption alone. This label
    // is result's buddy, so a '&' in its text would mark a mnemonic.
    void SetCaptionOf(Label& result);

    // Whether the user may select the label's text, and when the label
    // holds Qt's text control, which does the selecting. Never: a plain
    // label. OnDemand: from the moment the label takes the focus (a press
    // of the mouse, or TakeKeyboardFocus) until new text comes while it has
    // none, so that new text costs what it costs a plain label. Kept:
    // always, which lays the text out as a document for every new text and
    // every size asked, about 4.5 times the cost; the yardstick of the
    // click benchmark.
    enum class Selectable { Never, OnDemand, Kept };

    // Unless Never, lets the user select the text with the mouse and copy
    // it, with the copy shortcut or the context menu's "Copiar" and
    // "Selecionar tudo". A click gives the label the focus; Tab never
    // does. The label looks the same until it has the focus.
    void SetSelectable(Selectable selectable);

    // For a selectable label: gives it the keyboard focus with its whole
    // text selected, which shows the focus, and lets the keyboard select
    // (Shift with Left, Right, Home, End), select all (Ctrl+A) and copy
    // (Ctrl+C) until the focus leaves, when the selection goes and the
    // label looks as before.
    void TakeKeyboardFocus();

protected:
    // Qt's label offers no context menu for selectable plain text; a label
    // made selectable offers the one of Qt's text controls, in Qt's words.
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void FitToText();
    // Whether it made the text control for a selectable label without one.
    bool MakeTextControl();

    Anchor anchor_ = Anchor::Left;
    int anchoredEdge_ = 0;
    Selectable selectable_ = Selectable::Never;
};

}  // namespace orbivane::toolkit
