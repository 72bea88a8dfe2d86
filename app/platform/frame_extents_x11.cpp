// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// X11, the only platform that lets a client ask for the frame before the
// window is mapped: built where Qt has its xcb platform and libxcb's headers
// are found. At run time the program may still be on another platform of
// Qt's (Wayland); then Qt has no X11 connection and nothing is asked.

#include "app/platform/frame_extents.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QRect>
#include <QThread>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// How long a window manager gets to answer; one that supports the request
// answers within milliseconds. Some list the request and never answer it:
// the frame is then learned once the window is mapped.
constexpr int kAnswerMs = 100;
constexpr int kPollMs = 5;

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, false, std::strlen(name), name);
    ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

ReplyPtr<xcb_get_property_reply_t> Property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name,
                                            xcb_atom_t type, uint32_t length)
{
    const xcb_get_property_cookie_t cookie = xcb_get_property(connection, false, window, name, type, 0, length);
    return {xcb_get_property_reply(connection, cookie, nullptr), &std::free};
}

// Whether a running window manager says it answers the request.
bool Supported(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t request)
{
    const auto supported = Property(connection, root, Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096);
    if (!supported || supported->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(supported.get()));
    const int count = xcb_get_property_value_length(supported.get()) / int(sizeof(xcb_atom_t));
    return std::find(atoms, atoms + count, request) != atoms + count;
}

// The margins from the window manager's pixels to the window's.
QMargins InWindowPixels(const QWindow& window, int left, int top, int right, int bottom)
{
    const qreal ratio = window.devicePixelRatio();
    return QMargins(qRound(left / ratio), qRound(top / ratio), qRound(right / ratio), qRound(bottom / ratio));
}

// _NET_FRAME_EXTENTS of the window, once the window manager has set it.
bool ReportedFrame(xcb_connection_t* connection, const QWindow& window, xcb_atom_t extents, QMargins* frame)
{
    const auto answer = Property(connection, static_cast<xcb_window_t>(window.winId()), extents, XCB_ATOM_CARDINAL, 4);
    if (!answer || answer->format != 32 || xcb_get_property_value_length(answer.get()) != 16)
        return false;
    // Left, right, top, bottom.
    const auto* side = static_cast<const uint32_t*>(xcb_get_property_value(answer.get()));
    *frame = InWindowPixels(window, int(side[0]), int(side[2]), int(side[1]), int(side[3]));
    return true;
}

ReplyPtr<xcb_query_tree_reply_t> Tree(xcb_connection_t* connection, xcb_window_t window)
{
    return {xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr), &std::free};
}

ReplyPtr<xcb_get_geometry_reply_t> Geometry(xcb_connection_t* connection, xcb_window_t window)
{
    return {xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr), &std::free};
}

} // namespace

QMargins ExpectedFrame(const QWindow& window)
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return {};
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window.winId());

    const auto tree = Tree(connection, id);
    if (!tree)
        return {};
    const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    if (request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE || !Supported(connection, tree->root, request))
        return {};

    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(connection, false, tree->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);

    const QDeadlineTimer deadline(kAnswerMs);
    QMargins frame;
    do {
        if (ReportedFrame(connection, window, extents, &frame))
            return frame;
        QThread::msleep(kPollMs);
    } while (!deadline.hasExpired());
    return {};
}

QMargins LearnedFrame(const QWindow& window)
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return {};
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window.winId());

    QMargins reported;
    const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    if (extents != XCB_ATOM_NONE && ReportedFrame(connection, window, extents, &reported))
        return reported;

    // A window manager without the property (twm and the like): the frame
    // is the window right below the root that holds the window.
    auto tree = Tree(connection, id);
    if (!tree || tree->parent == tree->root)
        return {};
    const xcb_window_t root = tree->root;
    xcb_window_t outer = tree->parent;
    for (;;) {
        tree = Tree(connection, outer);
        if (!tree)
            return {};
        if (tree->parent == root)
            break;
        outer = tree->parent;
    }
    const auto frameGeometry = Geometry(connection, outer);
    const auto clientGeometry = Geometry(connection, id);
    const xcb_translate_coordinates_cookie_t cookie = xcb_translate_coordinates(connection, id, root, 0, 0);
    ReplyPtr<xcb_translate_coordinates_reply_t> clientCorner(
        xcb_translate_coordinates_reply(connection, cookie, nullptr), &std::free);
    if (!frameGeometry || !clientGeometry || !clientCorner)
        return {};
    // The frame window's X border (twm's BorderWidth, 2 pixels) belongs to
    // the frame on every side. X gives a window's place as the outer corner
    // of its border and its size without the border, so the frame's outer
    // edge is its place and its size plus the border twice.
    const int border = frameGeometry->border_width;
    const QRect frame(frameGeometry->x, frameGeometry->y, frameGeometry->width + 2 * border,
                      frameGeometry->height + 2 * border);
    // The client's corner, translated to the root, is that of its inside;
    // Qt's windows have no border.
    const QRect client(clientCorner->dst_x, clientCorner->dst_y, clientGeometry->width, clientGeometry->height);
    const int left = client.left() - frame.left();
    const int top = client.top() - frame.top();
    const int right = frame.right() - client.right();
    const int bottom = frame.bottom() - client.bottom();
    if (left < 0 || top < 0 || right < 0 || bottom < 0)
        return {};
    return InWindowPixels(window, left, top, right, bottom);
}

FrameNews FrameNewsOf(const QByteArray& eventType, const void* message)
{
    if (eventType != "xcb_generic_event_t")
        return FrameNews::None;
    switch (static_cast<const xcb_generic_event_t*>(message)->response_type & ~0x80) {
    case XCB_REPARENT_NOTIFY:
    case XCB_CONFIGURE_NOTIFY:
    case XCB_MAP_NOTIFY:
    case XCB_PROPERTY_NOTIFY:
        return FrameNews::MayHaveChanged;
    case XCB_EXPOSE:
        return FrameNews::Exposed;
    default:
        return FrameNews::None;
    }
}
