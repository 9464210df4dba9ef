/*
 * Asks the X server, over Qt's own xcb connection, to bring a window to the front and to end a
 * launcher's startup feedback. The entry point finds the window's root, takes a timestamp out of
 * the startup id, then either messages the window manager or sets the focus itself. The helpers
 * above it wait for server replies, so a call blocks for several round trips. When Qt lacks xcb
 * support, an empty function stands in.
 */
#include "ui/x11_activation.h"

#include <QGuiApplication>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <xcb/xcb.h>

namespace tessaro {

#if QT_CONFIG(xcb)
namespace {

template <typename Reply>
using ReplyOf = std::unique_ptr<Reply, decltype(&std::free)>;

// xcb replies are allocated with malloc, so they are released with free. A failed request gives a
// null reply, which callers must test before use.
template <typename Reply>
ReplyOf<Reply> owned(Reply* reply) {
    return ReplyOf<Reply>(reply, &std::free);
}

// The 0 lets the server create a name it does not know yet, so XCB_ATOM_NONE comes back only when
// the request itself fails.
xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    const auto reply = owned(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The launch time in a startup id, as launchers write it ("..._TIME<ms>").
xcb_timestamp_t launch_time(const QByteArray& startup_id) {
    const qsizetype at = startup_id.lastIndexOf("_TIME");
    if (at < 0) {
        return XCB_CURRENT_TIME;
    }
    // An id ending in "_TIME123456" gives 123456. An empty tail, trailing text or a number beyond
    // 32 bits falls back to the current time, since X timestamps are 32 bits wide.
    bool ok = false;
    const qulonglong time = startup_id.mid(at + 5).toULongLong(&ok);
    return ok && time <= 0xffffffffU ? static_cast<xcb_timestamp_t>(time) : XCB_CURRENT_TIME;
}

bool window_manager_running(xcb_connection_t* connection, xcb_window_t root) {
    const xcb_atom_t check = atom(connection, "_NET_SUPPORTING_WM_CHECK");
    const auto reply = owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr));
    return reply && xcb_get_property_value_length(reply.get()) > 0;
}

void send_to_root(xcb_connection_t* connection, xcb_window_t root, std::uint32_t mask,
                  const xcb_client_message_event_t& event) {
    xcb_send_event(connection, 0, root, mask, reinterpret_cast<const char*>(&event));
}

// The freedesktop.org startup notification message, in pieces of 20 bytes,
// its closing NUL included.
void send_startup_message(xcb_connection_t* connection, xcb_window_t root, xcb_window_t from,
                          const QByteArray& message) {
    const xcb_atom_t begin = atom(connection, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = atom(connection, "_NET_STARTUP_INFO");
    const QByteArray text = message + '\0';
    // A text of 45 bytes goes out at offsets 0, 20 and 40; the last piece copies 5 bytes and the
    // rest stay zero from the initialiser. Only the first carries the BEGIN type, which marks
    // where a message starts.
    for (qsizetype at = 0; at < text.size(); at += 20) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 8;
        event.window = from;
        event.type = at == 0 ? begin : more;
        std::memcpy(event.data.data8, text.constData() + at,
                    static_cast<std::size_t>(std::min<qsizetype>(20, text.size() - at)));
        send_to_root(connection, root, XCB_EVENT_MASK_PROPERTY_CHANGE, event);
    }
}

QByteArray quoted(const QByteArray& value) {
    if (!value.contains(' ') && !value.contains('"') && !value.contains('\\')) {
        return value;
    }
    QByteArray escaped = value;
    // Backslashes are doubled first; in the other order, those added before quotes would be
    // doubled too.
    escaped.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + escaped + '"';
}

}  // namespace

void activate_on_x11(QWindow& window, const QByteArray& startup_id) {
    // Other platforms can offer the same interface (the offscreen one, with
    // no connection to speak of).
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || QGuiApplication::platformName() != QLatin1String("xcb") ||
        x11->connection() == nullptr) {
        return;
    }
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    const auto geometry =
        owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr));
    if (!geometry) {
        return;
    }
    const xcb_window_t root = geometry->root;
    const xcb_timestamp_t time = launch_time(startup_id);
    if (window_manager_running(connection, root)) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = id;
        event.type = atom(connection, "_NET_ACTIVE_WINDOW");
        event.data.data32[0] = 1;  // asked by the application itself
        event.data.data32[1] = time;
        send_to_root(connection, root,
                     XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                     event);
    } else {
        // With no window manager to act on a message, the focus is set directly. The server
        // ignores a time earlier than the last focus change.
        xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, id, time);
    }
    if (!startup_id.isEmpty()) {
        send_startup_message(connection, root, id, "remove: ID=" + quoted(startup_id));
    }
    // xcb buffers requests, and nothing after the sends waits for a reply that would push them
    // out.
    xcb_flush(connection);
}

#else
void activate_on_x11(QWindow&, const QByteArray&) {}
#endif

}  // namespace tessaro
