#include "wmdisplay.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

// How long one X client (xwininfo) may take on a loaded machine.
constexpr int kClientMs = 30000;
// How long the manager waits for a program's answer to its ping before it
// places the window all the same (a program that does not answer pings).
constexpr int kPingMs = 30000;

void endHelper(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

int field(const QByteArray &text, const char *label)
{
    const QRegularExpression line(QStringLiteral("^\\s*%1:\\s*(-?\\d+)\\s*$").arg(QLatin1String(label)),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(QString::fromLocal8Bit(text));
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

} // namespace

// The manager of the display (see the header). It owns one X connection,
// read when the test's event loop runs.
class PlacingWindowManager
{
public:
    ~PlacingWindowManager()
    {
        if (m_connection)
            xcb_disconnect(m_connection);
    }

    bool start(const QString &display, QString *error)
    {
        m_connection = xcb_connect(display.toLocal8Bit().constData(), nullptr);
        if (xcb_connection_has_error(m_connection)) {
            *error = QStringLiteral("the manager could not open the display %1").arg(display);
            return false;
        }
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        // Only one client of a display may redirect its windows' requests.
        const uint32_t rootEvents = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        if (xcb_generic_error_t *refused = xcb_request_check(
                m_connection, xcb_change_window_attributes_checked(m_connection, m_root, XCB_CW_EVENT_MASK,
                                                                   &rootEvents))) {
            std::free(refused);
            *error = QStringLiteral("another window manager runs on %1").arg(display);
            return false;
        }
        m_protocols = atom("WM_PROTOCOLS");
        m_ping = atom("_NET_WM_PING");
        m_state = atom("WM_STATE");
        announce();
        m_reader = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(m_connection), QSocketNotifier::Read);
        QObject::connect(m_reader.get(), &QSocketNotifier::activated, [this] { handleEvents(); });
        handleEvents();
        return true;
    }

    bool placement(xcb_window_t window, QPoint *topLeft) const
    {
        const auto it = m_clients.constFind(window);
        if (it == m_clients.cend() || it->pending)
            return false;
        *topLeft = it->placed;
        return true;
    }

private:
    struct Client
    {
        xcb_window_t frame = XCB_NONE;
        QRect area;           // where the program asked the window to stand, on the screen
        bool pending = true;  // framed in the corner, not placed yet
        QPoint placed;        // where it was placed
        std::shared_ptr<QTimer> giveUp;
    };

    xcb_atom_t atom(const char *name)
    {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t value = reply ? reply->atom : XCB_NONE;
        std::free(reply);
        return value;
    }

    // The check window by which programs learn that a manager runs.
    void announce()
    {
        const xcb_window_t check = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, check, m_root, -1, -1, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        const xcb_atom_t supporting = atom("_NET_SUPPORTING_WM_CHECK");
        for (xcb_window_t on : {m_root, check})
            xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, on, supporting, XCB_ATOM_WINDOW, 32, 1, &check);
        const char name[] = "corvexa-test-wm";
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, check, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8,
                            sizeof(name) - 1, name);
    }

    // Everything the connection has read, also what a reply brought along.
    void handleEvents()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
            handle(event);
            std::free(event);
        }
        xcb_flush(m_connection);
        // A server that went away leaves the descriptor readable for ever.
        if (xcb_connection_has_error(m_connection) && m_reader)
            m_reader->setEnabled(false);
    }

    void handle(xcb_generic_event_t *event)
    {
        switch (event->response_type & 0x7f) {
        case XCB_MAP_REQUEST:
            manage(reinterpret_cast<xcb_map_request_event_t *>(event)->window);
            break;
        case XCB_CONFIGURE_REQUEST:
            configure(reinterpret_cast<xcb_configure_request_event_t *>(event));
            break;
        case XCB_CLIENT_MESSAGE: {
            const auto *message = reinterpret_cast<xcb_client_message_event_t *>(event);
            // The program's answer to a ping comes back to the root window.
            if (message->window == m_root && message->type == m_protocols && message->format == 32
                && message->data.data32[0] == m_ping)
                place(message->data.data32[2]);
            break;
        }
        case XCB_UNMAP_NOTIFY:
            release(reinterpret_cast<xcb_unmap_notify_event_t *>(event)->window, false);
            break;
        case XCB_DESTROY_NOTIFY:
            release(reinterpret_cast<xcb_destroy_notify_event_t *>(event)->window, true);
            break;
        default:
            break;
        }
    }

    bool answersPings(xcb_window_t window)
    {
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, m_protocols, XCB_ATOM_ATOM, 0, 32), nullptr);
        bool found = false;
        if (reply && reply->format == 32) {
            const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
            for (int i = 0; i < xcb_get_property_value_length(reply) / 4; ++i)
                found = found || atoms[i] == m_ping;
        }
        std::free(reply);
        return found;
    }

    void setState(xcb_window_t window, uint32_t state)
    {
        const uint32_t value[] = {state, XCB_NONE};
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, m_state, m_state, 32, 2, value);
    }

    // A window the program maps: into the corner, framed there, pinged.
    void manage(xcb_window_t window)
    {
        if (m_clients.contains(window))
            return;
        xcb_get_geometry_reply_t *geometry =
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
        if (!geometry)
            return;
        Client client;
        client.area = QRect(geometry->x, geometry->y, geometry->width, geometry->height);
        std::free(geometry);

        // The corner first: the program is told (a real move), and asks the
        // server where the window now stands, whenever it gets to it.
        const uint32_t corner[] = {0, 0, 0};
        xcb_configure_window(m_connection, window,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_BORDER_WIDTH, corner);
        client.frame = xcb_generate_id(m_connection);
        const uint32_t frameEvents = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, client.frame, m_root, 0, 0,
                          uint16_t(client.area.width()), uint16_t(client.area.height()), 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &frameEvents);
        xcb_change_save_set(m_connection, XCB_SET_MODE_INSERT, window);
        xcb_reparent_window(m_connection, window, client.frame, 0, 0);
        setState(window, 1 /* NormalState */);

        if (answersPings(window)) {
            // Whatever the program got before the ping, it has handled when
            // the answer comes.
            xcb_client_message_event_t ping = {};
            ping.response_type = XCB_CLIENT_MESSAGE;
            ping.format = 32;
            ping.window = window;
            ping.type = m_protocols;
            ping.data.data32[0] = m_ping;
            ping.data.data32[1] = XCB_CURRENT_TIME;
            ping.data.data32[2] = window;
            xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&ping));
            client.giveUp = std::make_shared<QTimer>();
            client.giveUp->setSingleShot(true);
            QObject::connect(client.giveUp.get(), &QTimer::timeout, [this, window] {
                place(window);
                handleEvents();
            });
            client.giveUp->start(kPingMs);
            m_clients.insert(window, client);
        } else {
            m_clients.insert(window, client);
            place(window);
        }
    }

    // The frame where the program asked the window to stand, shown. The
    // program is not told: the window stands where it asked.
    void place(xcb_window_t window)
    {
        const auto it = m_clients.find(window);
        if (it == m_clients.end() || !it->pending)
            return;
        it->pending = false;
        it->placed = it->area.topLeft();
        if (it->giveUp)
            it->giveUp->stop();
        const uint32_t area[] = {uint32_t(it->area.x()), uint32_t(it->area.y()), uint32_t(it->area.width()),
                                 uint32_t(it->area.height())};
        xcb_configure_window(m_connection, it->frame,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH
                                 | XCB_CONFIG_WINDOW_HEIGHT,
                             area);
        xcb_map_window(m_connection, it->frame);
        xcb_map_window(m_connection, window);
    }

    // A request of the program: a framed window moves and resizes with its
    // frame, and the program is told where it now stands; any other window
    // is changed as asked.
    void configure(const xcb_configure_request_event_t *request)
    {
        const auto it = m_clients.find(request->window);
        if (it == m_clients.end()) {
            uint32_t values[7];
            int n = 0;
            const uint16_t mask = request->value_mask;
            if (mask & XCB_CONFIG_WINDOW_X)
                values[n++] = uint32_t(int32_t(request->x));
            if (mask & XCB_CONFIG_WINDOW_Y)
                values[n++] = uint32_t(int32_t(request->y));
            if (mask & XCB_CONFIG_WINDOW_WIDTH)
                values[n++] = request->width;
            if (mask & XCB_CONFIG_WINDOW_HEIGHT)
                values[n++] = request->height;
            if (mask & XCB_CONFIG_WINDOW_BORDER_WIDTH)
                values[n++] = request->border_width;
            if (mask & XCB_CONFIG_WINDOW_SIBLING)
                values[n++] = request->sibling;
            if (mask & XCB_CONFIG_WINDOW_STACK_MODE)
                values[n++] = request->stack_mode;
            xcb_configure_window(m_connection, request->window, mask, values);
            return;
        }
        Client &client = *it;
        if (request->value_mask & XCB_CONFIG_WINDOW_X)
            client.area.moveLeft(request->x);
        if (request->value_mask & XCB_CONFIG_WINDOW_Y)
            client.area.moveTop(request->y);
        if (request->value_mask & XCB_CONFIG_WINDOW_WIDTH)
            client.area.setWidth(request->width);
        if (request->value_mask & XCB_CONFIG_WINDOW_HEIGHT)
            client.area.setHeight(request->height);
        const uint32_t size[] = {uint32_t(client.area.width()), uint32_t(client.area.height())};
        xcb_configure_window(m_connection, request->window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
        if (client.pending)
            return; // placed where it last asked, once it answered
        const uint32_t area[] = {uint32_t(client.area.x()), uint32_t(client.area.y()), size[0], size[1]};
        xcb_configure_window(m_connection, client.frame,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH
                                 | XCB_CONFIG_WINDOW_HEIGHT,
                             area);
        xcb_configure_notify_event_t told = {};
        told.response_type = XCB_CONFIGURE_NOTIFY;
        told.event = request->window;
        told.window = request->window;
        told.above_sibling = XCB_NONE;
        told.x = int16_t(client.area.x());
        told.y = int16_t(client.area.y());
        told.width = uint16_t(client.area.width());
        told.height = uint16_t(client.area.height());
        xcb_send_event(m_connection, 0, request->window, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&told));
    }

    // A window the program hid or destroyed leaves its frame, which goes.
    void release(xcb_window_t window, bool destroyed)
    {
        const auto it = m_clients.find(window);
        if (it == m_clients.end())
            return;
        if (!destroyed) {
            xcb_reparent_window(m_connection, window, m_root, int16_t(it->area.x()), int16_t(it->area.y()));
            xcb_change_save_set(m_connection, XCB_SET_MODE_DELETE, window);
            setState(window, 0 /* WithdrawnState */);
        }
        xcb_destroy_window(m_connection, it->frame);
        m_clients.erase(it);
    }

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = XCB_NONE;
    xcb_atom_t m_protocols = XCB_NONE;
    xcb_atom_t m_ping = XCB_NONE;
    xcb_atom_t m_state = XCB_NONE;
    std::unique_ptr<QSocketNotifier> m_reader;
    QHash<xcb_window_t, Client> m_clients;
};

WindowManagerDisplay::WindowManagerDisplay() = default;

WindowManagerDisplay::~WindowManagerDisplay()
{
    stop();
}

void WindowManagerDisplay::stop()
{
    m_manager.reset();
    endHelper(m_server);
}

bool WindowManagerDisplay::start(const QSize &screen, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    if (!m_home.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    // Xvfb takes the first display number that is free and writes it to
    // the descriptor named, here its standard output, once it takes
    // clients. What it says besides (the keyboard compiler's warnings) is
    // not read: it could fill the pipe and stop the server.
    m_server.setStandardErrorFile(QProcess::nullDevice());
    m_server.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                    QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height())});
    QByteArray number;
    while (!number.endsWith('\n')) {
        if (deadline.hasExpired() || m_server.state() == QProcess::NotRunning) {
            m_error = QStringLiteral("Xvfb gave no display: %1").arg(m_server.errorString());
            return false;
        }
        m_server.waitForReadyRead(int(qBound<qint64>(1, deadline.remainingTime(), 1000)));
        number += m_server.readAllStandardOutput();
    }
    m_name = QLatin1Char(':') + QString::fromLatin1(number.trimmed());

    // A server started alongside others can refuse its first clients for a
    // moment: the manager tries again until the deadline.
    for (;;) {
        auto manager = std::make_unique<PlacingWindowManager>();
        if (manager->start(m_name, &m_error)) {
            m_manager = std::move(manager);
            return true;
        }
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
}

QProcessEnvironment WindowManagerDisplay::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_name);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("HOME"), m_home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_home.filePath(QStringLiteral("cache")));
    environment.remove(QStringLiteral("XAUTHORITY"));
    return environment;
}

QByteArray WindowManagerDisplay::run(const QString &program, const QStringList &arguments) const
{
    HelperProcess client;
    client.setProcessEnvironment(environment());
    client.start(program, arguments);
    if (!client.waitForFinished(kClientMs) || client.exitStatus() != QProcess::NormalExit
        || client.exitCode() != 0)
        return QByteArray();
    return client.readAllStandardOutput();
}

WindowManagerDisplay::Window WindowManagerDisplay::window(quint64 id) const
{
    const QByteArray info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(id)});
    Window w;
    w.known = info.contains("Absolute upper-left X:");
    if (!w.known)
        return w;
    w.area = QRect(field(info, "Absolute upper-left X"), field(info, "Absolute upper-left Y"),
                   field(info, "Width"), field(info, "Height"));
    w.viewable = info.contains("Map State: IsViewable");
    return w;
}

bool WindowManagerDisplay::placement(quint64 id, QPoint *topLeft) const
{
    return m_manager && m_manager->placement(xcb_window_t(id), topLeft);
}
