// Times a program's start to its first drawn frame: launches the program and waits on the X
// server for the first drawing into its new top-level window of the given size. A window
// that is only mapped does not count; the frame counts once the program has put its pixels
// into it (the DAMAGE extension reports that drawing). Prints the milliseconds and ends the
// program.
// Usage: orvanta_first_frame_probe <width> <height> <timeout ms> <program> [arguments…]
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <poll.h>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void endChild(pid_t child)
{
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s <width> <height> <timeout ms> <program> [args…]\n",
                     argv[0]);
        return 2;
    }
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    const double timeout = std::atof(argv[3]);

    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(x, &xcb_damage_id);
    if (!damage || !damage->present) {
        std::fprintf(stderr, "the X server has no DAMAGE extension\n");
        return 2;
    }
    std::free(xcb_damage_query_version_reply(x, xcb_damage_query_version(x, 1, 1), nullptr));
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);

    const double start = nowMs();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[4], argv + 4);
        _exit(127);
    }
    if (child < 0) {
        std::perror("fork");
        return 2;
    }

    // Windows of the wanted size are watched from their creation on, before they are mapped,
    // so that no drawing can slip past.
    std::set<xcb_window_t> watched;
    double frame = -1;
    pollfd fd{xcb_get_file_descriptor(x), POLLIN, 0};
    while (frame < 0) {
        const double left = timeout - (nowMs() - start);
        int status = 0;
        if (left <= 0 || waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(stderr, "%s\n", left <= 0 ? "timed out" : "the program ended first");
            if (left <= 0) {
                endChild(child);
            }
            return 1;
        }
        poll(&fd, 1, int(left) + 1);
        while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
            const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event,
                                                                                   &std::free);
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
                if (created->width == width && created->height == height) {
                    const xcb_damage_damage_t id = xcb_generate_id(x);
                    xcb_damage_create(x, id, created->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                    watched.insert(created->window);
                    xcb_flush(x);
                }
            } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY) {
                auto* drawn = reinterpret_cast<xcb_damage_notify_event_t*>(event);
                if (watched.count(drawn->drawable) != 0) {
                    frame = nowMs() - start;
                    break;
                }
            }
        }
        if (xcb_connection_has_error(x)) {
            std::fprintf(stderr, "the X connection broke\n");
            endChild(child);
            return 1;
        }
    }
    std::printf("%.0f\n", frame);
    std::fflush(stdout);
    endChild(child);
    xcb_disconnect(x);
    return 0;
}
