// Times a program's event loop from outside, as a window manager does: every 10 ms it sends
// the program's top-level window a _NET_WM_PING and times the answer, which the program gives
// from its event loop. An answer that is late by N ms means the loop (its painting included)
// was busy for N ms. The answers go to the window manager, so the probe is the X server's
// window manager for the run, a plain one: it maps and places windows as they ask and gives the
// program's window the focus, as a desktop would. It starts the program, writes "window <ms>"
// once its (first) window shows, then one line "<sent ms> <answer ms>" a ping, all on the monotonic
// clock, until the program ends, and ends with the program's exit code. A ping still
// unanswered then is written with the time it waited.
// Usage: orvanta_ping_probe <out file> <period ms> <program> [arguments…]
#include <xcb/xcb.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The program's exit code once it has ended; -1 while it runs.
int ended(pid_t child)
{
    int status = 0;
    if (waitpid(child, &status, WNOHANG) != child) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

xcb_atom_t atom(xcb_connection_t* x, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t value = reply ? reply->atom : XCB_ATOM_NONE;
    std::free(reply);
    return value;
}

struct Atoms {
    xcb_atom_t pid;
    xcb_atom_t protocols;
    xcb_atom_t ping;
};

// The window's 32-bit property values, up to 64 of them.
std::basic_string<uint32_t> property(xcb_connection_t* x, xcb_window_t window, xcb_atom_t name)
{
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        x, xcb_get_property(x, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 64), nullptr);
    std::basic_string<uint32_t> values;
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

// Whether the window is a program's own (it names its process) and answers pings. The X
// server is the bench's own: the first such window is the program's.
bool pingable(xcb_connection_t* x, xcb_window_t window, const Atoms& atoms)
{
    return !property(x, window, atoms.pid).empty() &&
           property(x, window, atoms.protocols).find(atoms.ping) !=
               std::basic_string<uint32_t>::npos;
}

// A window manager's part: windows are mapped and placed as they ask.
void manage(xcb_connection_t* x, const xcb_generic_event_t* event)
{
    switch (event->response_type & 0x7f) {
    case XCB_MAP_REQUEST:
        xcb_map_window(x, reinterpret_cast<const xcb_map_request_event_t*>(event)->window);
        break;
    case XCB_CONFIGURE_REQUEST: {
        const auto* request = reinterpret_cast<const xcb_configure_request_event_t*>(event);
        uint32_t values[7];
        int count = 0;
        const uint16_t mask = request->value_mask &
                              (XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                               XCB_CONFIG_WINDOW_HEIGHT | XCB_CONFIG_WINDOW_BORDER_WIDTH);
        if (mask & XCB_CONFIG_WINDOW_X) values[count++] = uint32_t(request->x);
        if (mask & XCB_CONFIG_WINDOW_Y) values[count++] = uint32_t(request->y);
        if (mask & XCB_CONFIG_WINDOW_WIDTH) values[count++] = request->width;
        if (mask & XCB_CONFIG_WINDOW_HEIGHT) values[count++] = request->height;
        if (mask & XCB_CONFIG_WINDOW_BORDER_WIDTH) values[count++] = request->border_width;
        xcb_configure_window(x, request->window, mask, values);
        break;
    }
    default:
        break;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <out file> <period ms> <program> [arguments…]\n", argv[0]);
        return 2;
    }
    FILE* out = std::fopen(argv[1], "w");
    const double period = std::atof(argv[2]);
    if (!out || period <= 0) {
        std::perror(argv[1]);
        return 2;
    }
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const Atoms atoms{atom(x, "_NET_WM_PID"), atom(x, "WM_PROTOCOLS"), atom(x, "_NET_WM_PING")};
    // The answers go to the window manager: whoever redirects the root's children.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_generic_error_t* refused = xcb_request_check(
        x, xcb_change_window_attributes_checked(x, screen->root, XCB_CW_EVENT_MASK, &mask));
    if (refused) {
        std::fprintf(stderr, "another window manager runs on this display\n");
        return 2;
    }
    xcb_flush(x);

    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[3], argv + 3);
        std::perror(argv[3]);
        _exit(127);
    }

    xcb_window_t window = 0;
    std::map<uint32_t, double> waiting;
    uint32_t sequence = 1;
    double nextPing = 0;
    int code = -1;
    while ((code = ended(child)) < 0) {
        const double now = nowMs();
        if (window && now >= nextPing) {
            xcb_client_message_event_t ping{};
            ping.response_type = XCB_CLIENT_MESSAGE;
            ping.format = 32;
            ping.window = window;
            ping.type = atoms.protocols;
            ping.data.data32[0] = atoms.ping;
            ping.data.data32[1] = sequence;
            ping.data.data32[2] = window;
            xcb_send_event(x, 0, window, XCB_EVENT_MASK_NO_EVENT,
                           reinterpret_cast<const char*>(&ping));
            xcb_flush(x);
            waiting.emplace(sequence++, now);
            nextPing += period;
            if (nextPing < now) {
                nextPing = now + period;
            }
        }
        pollfd watch{xcb_get_file_descriptor(x), POLLIN, 0};
        const int wait = window ? std::max(0, int(nextPing - nowMs())) : 5;
        poll(&watch, 1, std::min(wait, 50));
        while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
            const uint8_t type = event->response_type & 0x7f;
            manage(x, event);
            if (type == XCB_MAP_NOTIFY && !window) {
                const xcb_window_t shown =
                    reinterpret_cast<const xcb_map_notify_event_t*>(event)->window;
                if (pingable(x, shown, atoms)) {
                    window = shown;
                    // As a desktop gives a new window the focus.
                    xcb_set_input_focus(x, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
                    std::fprintf(out, "window %.1f\n", nowMs());
                    nextPing = nowMs();
                }
            } else if (type == XCB_CLIENT_MESSAGE) {
                const auto* answer = reinterpret_cast<xcb_client_message_event_t*>(event);
                if (answer->type == atoms.protocols && answer->data.data32[0] == atoms.ping) {
                    const auto sent = waiting.find(answer->data.data32[1]);
                    if (sent != waiting.end()) {
                        std::fprintf(out, "%.1f %.1f\n", sent->second, nowMs() - sent->second);
                        waiting.erase(sent);
                    }
                }
            }
            std::free(event);
        }
        xcb_flush(x);
        if (xcb_connection_has_error(x)) {
            kill(child, SIGTERM);
            break;
        }
    }
    const double end = nowMs();
    for (const auto& [number, sent] : waiting) {
        // The last ones may have met the program's end rather than a busy loop.
        if (end - sent > 2 * period) {
            std::fprintf(out, "%.1f %.1f unanswered\n", sent, end - sent);
        }
    }
    std::fclose(out);
    xcb_disconnect(x);
    if (code < 0) {
        int status = 0;
        waitpid(child, &status, 0);
        code = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
    }
    return code;
}
