#pragma once

#include <QMargins>
#include <QRect>
#include <QRectF>

#include <optional>

class QScreen;
class QWidget;

namespace orbivane::toolkit {

// The frame (title bar and borders) that the window manager draws around
// a top-level window, in device pixels, as the window manager itself
// states it on X11 (the window's _NET_FRAME_EXTENTS). Everywhere else,
// and where the window manager states none, nullopt.

// For a window that is created but not yet mapped: asks the window
// manager which frame it will give the window (EWMH's
// _NET_REQUEST_FRAME_EXTENTS, answered from the window's present hints)
// and waits for the answer, at most FrameRequestTimeoutMilliseconds.
std::optional<QMargins> RequestFrameExtents(QWidget& window);

// The frame that the window manager has last stated for the window.
std::optional<QMargins> StatedFrameExtents(QWidget& window);

// How long a window waits for the window manager to state its frame:
// a window manager that offers the request answers within milliseconds,
// also on a busy machine; one that never answers costs the box this wait
// once, after which it is placed by an estimate.
inline constexpr int FrameRequestTimeoutMilliseconds = 2000;

// A rectangle on screen in device pixels, from Qt's coordinates: Qt
// scales a screen by scale (its device pixel ratio) about its top-left
// corner.
QRectF ToDevicePixels(const QRect& rectangle, const QScreen& screen, qreal scale);

// How a client's rectangle in device pixels becomes one in Qt's
// coordinates: its corner to the nearest point (a window centred within
// half a device pixel where the scale allows), or the largest rectangle
// within it (a window that must not pass its outer rectangle).
enum class Rounding { Nearest, Within };

// Where the client of a top-level window goes, in Qt's coordinates, for
// its outer rectangle outer and its frame, both in device pixels on
// screen. Worked out in device pixels, with only the result rounded: at a
// scale factor of two, a frame of an odd number of pixels rounded on its
// own would put the window a pixel and a half off.
QRect ClientRectangle(const QRectF& outer, const QMargins& frame, const QScreen& screen, qreal scale,
                      Rounding rounding);

}  // namespace orbivane::toolkit
