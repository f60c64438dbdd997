#pragma once

#include "toolkit/Fonts.h"

#include <QRect>
#include <QScrollArea>

#include <memory>
#include <string>
#include <vector>

namespace orbivane::toolkit {

// Where a window whose designed outer rectangle is outer opens on a screen
// whose available area is available: at its designed place when it fits
// there; otherwise moved just enough to fit, and made no larger than the
// area.
QRect PlaceWithin(const QRect& outer, const QRect& available);

// A top-level window whose controls sit at fixed positions in its client
// area. When the window is smaller than the extent of its controls, scroll
// bars reach them; controls never move or resize with the window. The Qt
// window that draws it is its own, deleted with it, and its controls with
// that.
class Form {
public:
    Form();
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // The parent to give the top-level controls.
    QWidget* Client() const { return client_; }

    // Shows text (UTF-8) in the window's title bar.
    void SetCaption(const std::string& text);

    // Gives the window the icon in the Windows icon file at icoPath (UTF-8,
    // a file or resource path), as LoadWindowIcon reads it.
    void SetIcon(const std::string& icoPath);

    // Makes the font, at the given logical resolution, the window's font:
    // that of every control without one of its own.
    void SetFont(const FontSpec& design, int pixelsPerInch);

    // The logical resolution of the window's screen, in pixels per inch.
    int PixelsPerInch() const;

    // The screen position and the outer size (frame and title bar included
    // where the window manager draws them) at which the window first shows,
    // as far as the screen's available area lets it (PlaceWithin).
    void SetInitialGeometry(const QRect& outerRectangle);

    // Focus order of the controls that take the focus, by their names
    // (Control::SetName); the first receives the focus, with its text
    // selected, when the window first shows.
    void SetTabOrder(const std::vector<std::string>& controlNames);

    // Shows the window as the application's main window, with the focus on
    // the first control of the tab order.
    void ShowAsMainWindow();

    // The Qt window that draws the form, for tests and the toolkit only;
    // the window's own code goes through the members above.
    QScrollArea& QtWidget();
    const QScrollArea& QtWidget() const;

private:
    class Window;

    void FitClientToControls();
    void FitOuterSizeToFrame();

    std::unique_ptr<Window> window_;
    QWidget* client_;
    QRect initialGeometry_;
    QRect placedGeometry_;
    std::vector<QWidget*> tabOrder_;
    bool outerSizeFitted_ = false;
};

}  // namespace orbivane::toolkit
