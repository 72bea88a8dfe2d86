// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frame_extents.h"

#include <QGuiApplication>
#include <QWindow>

// Only X11 lets a client ask for the frame before the window is mapped.
#if defined(TESSAVORN_HAVE_XCB) && QT_CONFIG(xcb)

#include <QDeadlineTimer>
#include <QThread>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// How long a window manager gets to answer; one that supports the request
// answers within milliseconds.
constexpr int kAnswerMs = 1000;
// The pause between two reads of the property; with kAnswerMs at 1000, an unanswered request costs
// about 200 reads at most.
constexpr int kPollMs = 5;

// libxcb allocates replies with malloc and leaves them to the caller, so they are released with
// free, also on an early return.
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// Passing false creates a name the server does not know yet, so XCB_ATOM_NONE comes back only when
// the request itself fails.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, false, std::strlen(name), name);
    ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The length counts 32-bit units, not bytes: 4 asks for up to 16 bytes. The result is null when
// the request fails.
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
    // A property that is not set still yields a reply, with format 0, so the null check alone
    // would not catch it.
    if (!supported || supported->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(supported.get()));
    const int count = xcb_get_property_value_length(supported.get()) / int(sizeof(xcb_atom_t));
    return std::find(atoms, atoms + count, request) != atoms + count;
}

} // namespace

QMargins ExpectedFrame(const QWindow& window)
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return {};
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window.winId());

    // The tree is needed only for its root: the root of the screen this window is on, where the
    // window manager listens.
    const xcb_query_tree_cookie_t treeCookie = xcb_query_tree(connection, id);
    ReplyPtr<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(connection, treeCookie, nullptr), &std::free);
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
    // The window manager selects these events on the root, so the message goes there and names the
    // window it concerns in its window field.
    xcb_send_event(connection, false, tree->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);

    const QDeadlineTimer deadline(kAnswerMs);
    // The property is read at least once, and the calling thread blocks until an answer or the
    // deadline.
    do {
        const auto answer = Property(connection, id, extents, XCB_ATOM_CARDINAL, 4);
        if (answer && answer->format == 32 && xcb_get_property_value_length(answer.get()) == 16) {
            // Left, right, top, bottom.
            const auto* side = static_cast<const uint32_t*>(xcb_get_property_value(answer.get()));
            // QMargins takes left, top, right, bottom, so the middle two change places: 4, 5, 30,
            // 6 becomes QMargins(4, 30, 5, 6).
            return QMargins(int(side[0]), int(side[2]), int(side[1]), int(side[3]));
        }
        QThread::msleep(kPollMs);
    } while (!deadline.hasExpired());
    return {};
}

#else

QMargins ExpectedFrame(const QWindow&)
{
    return {};
}

#endif
