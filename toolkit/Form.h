#pragma once

#include <QScrollArea>

#include <vector>

namespace orbivane::toolkit {

// Where a window whose designed outer rectangle is outer opens on a screen
// whose available area is available: at its designed place when it fits
// there; otherwise moved just enough to fit, and made no larger than the
// area.
QRect PlaceWithin(const QRect& outer, const QRect& available);

// A top-level window whose controls sit at fixed positions in its client
// area. When the window is smaller than the extent of its controls, scroll
// bars reach them; controls never move or resize with the window.
class Form : public QScrollArea {
public:
    Form();

    // The widget that holds the top-level controls.
    QWidget* Client() const { return client_; }

    // The screen position and the outer size (frame and title bar included
    // where the window manager draws them) at which the window first shows,
    // as far as the screen's available area lets it (PlaceWithin).
    void SetInitialGeometry(const QRect& outerRectangle);

    // Focus order of the controls that take the focus; the first receives
    // the focus, with its text selected, when the window first shows.
    void SetTabOrder(const std::vector<QWidget*>& controls);

    // Shows the window as the application's main window, with the focus on
    // the first control of the tab order.
    void ShowAsMainWindow();

protected:
    bool event(QEvent* event) override;

private:
    void FitClientToControls();
    void FitOuterSizeToFrame();

    QWidget* client_;
    QRect initialGeometry_;
    QRect placedGeometry_;
    std::vector<QWidget*> tabOrder_;
    bool outerSizeFitted_ = false;
};

}  // namespace orbivane::toolkit
