#pragma once

#include <QMargins>

#include <optional>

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

}  // namespace orbivane::toolkit
