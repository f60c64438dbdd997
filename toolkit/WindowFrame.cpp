#include "toolkit/WindowFrame.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <span>
#include <thread>

namespace orbivane::toolkit {
namespace {

// Between two looks at the window's property while the window manager
// prepares its answer.
constexpr std::chrono::milliseconds FramePollInterval{2};

// _NET_FRAME_EXTENTS holds four 32-bit values: left, right, top, bottom.
constexpr uint32_t FrameExtentsValues = 4;

// The longest _NET_SUPPORTED list read, in atoms: window managers state
// about a hundred.
constexpr uint32_t LongestSupportedList = 4096;

template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
ReplyPointer<Reply> Owned(Reply* reply) {
    return ReplyPointer<Reply>(reply, &std::free);
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const auto reply = Owned(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::char_traits<char>::length(name)), name),
        nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The X connection and the window's id, where the window lives on X11.
struct X11Window {
    xcb_connection_t* Connection = nullptr;
    xcb_window_t Window = XCB_WINDOW_NONE;
};

std::optional<X11Window> OnX11(QWidget& window) {
    const auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 == nullptr || x11->connection() == nullptr) {
        return std::nullopt;
    }
    return X11Window{x11->connection(), static_cast<xcb_window_t>(window.winId())};
}

std::optional<QMargins> ReadFrameExtents(const X11Window& window, xcb_atom_t frameExtents) {
    const auto reply = Owned(xcb_get_property_reply(
        window.Connection,
        xcb_get_property(window.Connection, 0, window.Window, frameExtents, XCB_ATOM_CARDINAL, 0, FrameExtentsValues),
        nullptr));
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) != static_cast<int>(FrameExtentsValues * sizeof(uint32_t))) {
        return std::nullopt;
    }
    const auto* extents = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return QMargins(static_cast<int>(extents[0]), static_cast<int>(extents[2]), static_cast<int>(extents[1]),
                    static_cast<int>(extents[3]));
}

xcb_window_t RootOf(const X11Window& window) {
    const auto reply =
        Owned(xcb_query_tree_reply(window.Connection, xcb_query_tree(window.Connection, window.Window), nullptr));
    return reply ? reply->root : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
}

bool WindowManagerSupports(const X11Window& window, xcb_window_t root, xcb_atom_t feature) {
    const xcb_atom_t supported = Atom(window.Connection, "_NET_SUPPORTED");
    const auto reply = Owned(xcb_get_property_reply(
        window.Connection,
        xcb_get_property(window.Connection, 0, root, supported, XCB_ATOM_ATOM, 0, LongestSupportedList), nullptr));
    if (!reply || reply->type != XCB_ATOM_ATOM || reply->format != 32) {
        return false;
    }
    const std::span atoms(static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get())),
                          static_cast<size_t>(xcb_get_property_value_length(reply.get())) / sizeof(xcb_atom_t));
    return std::ranges::find(atoms, feature) != atoms.end();
}

}  // namespace

std::optional<QMargins> RequestFrameExtents(QWidget& window) {
    const std::optional<X11Window> x11 = OnX11(window);
    if (!x11) {
        return std::nullopt;
    }
    const xcb_atom_t request = Atom(x11->Connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t frameExtents = Atom(x11->Connection, "_NET_FRAME_EXTENTS");
    const xcb_window_t root = RootOf(*x11);
    if (request == XCB_ATOM_NONE || frameExtents == XCB_ATOM_NONE || root == XCB_WINDOW_NONE ||
        !WindowManagerSupports(*x11, root, request)) {
        return std::nullopt;
    }
    // An answer is told from a value left by an earlier one only by the
    // property's being set anew.
    xcb_delete_property(x11->Connection, x11->Window, frameExtents);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = x11->Window;
    message.type = request;
    xcb_send_event(x11->Connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(x11->Connection);

    // The window manager answers by setting the property; the events that
    // tell of it are Qt's to read, so the property itself is looked at.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(FrameRequestTimeoutMilliseconds);
    while (true) {
        if (std::optional<QMargins> extents = ReadFrameExtents(*x11, frameExtents)) {
            return extents;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(FramePollInterval);
    }
}

std::optional<QMargins> StatedFrameExtents(QWidget& window) {
    const std::optional<X11Window> x11 = OnX11(window);
    if (!x11) {
        return std::nullopt;
    }
    return ReadFrameExtents(*x11, Atom(x11->Connection, "_NET_FRAME_EXTENTS"));
}

QRectF ToDevicePixels(const QRect& rectangle, const QScreen& screen, qreal scale) {
    const QPointF origin = screen.geometry().topLeft();
    return {origin + (QPointF(rectangle.topLeft()) - origin) * scale, QSizeF(rectangle.size()) * scale};
}

QRect ClientRectangle(const QRectF& outer, const QMargins& frame, const QScreen& screen, qreal scale,
                      Rounding rounding) {
    const QPointF origin = screen.geometry().topLeft();
    const QRectF device = outer.adjusted(frame.left(), frame.top(), -frame.right(), -frame.bottom());
    const QRectF client(origin + (device.topLeft() - origin) / scale, device.size() / scale);
    if (rounding == Rounding::Nearest) {
        return {client.topLeft().toPoint(), client.size().toSize()};
    }
    const QPoint topLeft(static_cast<int>(std::ceil(client.left())), static_cast<int>(std::ceil(client.top())));
    const QPoint bottomRight(static_cast<int>(std::floor(client.left() + client.width())),
                             static_cast<int>(std::floor(client.top() + client.height())));
    return {topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y())};
}

}  // namespace orbivane::toolkit
