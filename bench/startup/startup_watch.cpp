// Times a program's start-up as the player sees it, from outside the program:
// it starts the program itself and watches the X server for the program's
// main window (the first top-level window of the given width that is mapped)
// being mapped, and then for every pixel of that window to have been drawn
// once (DAMAGE events). Prints one line:
//
//   map_ms paint_ms map_cpu_ms paint_cpu_ms
//
// counted from just before exec; the CPU times are those of all the
// program's threads (/proc/<pid>/task/*/schedstat). The program is then sent
// SIGTERM.
//
// usage: tessaro_startup_watch WIDTH PROGRAM [ARGUMENT...]

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Time on a CPU of every thread of the process, in milliseconds.
double cpu_ms(pid_t pid) {
    double total_ns = 0;
    std::error_code error;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream in(task.path() / "schedstat");
        double ns = 0;
        if (in >> ns) {
            total_ns += ns;
        }
    }
    return total_ns / 1e6;
}

// Which pixels of the window have been drawn since it was mapped.
class Coverage {
  public:
    Coverage(int width, int height)
        : width_(width), height_(height), drawn_(static_cast<std::size_t>(width * height)) {}

    void add(int x, int y, int w, int h) {
        for (int row = std::max(0, y); row < std::min(height_, y + h); ++row) {
            for (int column = std::max(0, x); column < std::min(width_, x + w); ++column) {
                auto&& pixel = drawn_[static_cast<std::size_t>(row * width_ + column)];
                if (!pixel) {
                    pixel = true;
                    ++count_;
                }
            }
        }
    }
    bool complete() const { return count_ == static_cast<long>(drawn_.size()); }

  private:
    int width_;
    int height_;
    std::vector<bool> drawn_;
    long count_ = 0;
};

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s WIDTH PROGRAM [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    const int wanted_width = std::atoi(argv[1]);
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "startup_watch: cannot reach the X server\n");
        return 2;
    }
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(x, &xcb_damage_id);
    if (!damage || !damage->present) {
        std::fprintf(stderr, "startup_watch: the X server has no DAMAGE extension\n");
        return 2;
    }
    Reply<xcb_damage_query_version_reply_t> version(
        xcb_damage_query_version_reply(x, xcb_damage_query_version(x, 1, 1), nullptr), &std::free);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[2], argv + 2);
        std::perror("startup_watch: exec");
        _exit(127);
    }

    xcb_window_t main_window = XCB_NONE;
    std::unique_ptr<Coverage> coverage;
    double map_ms = -1, map_cpu = 0, paint_ms = -1, paint_cpu = 0;
    const int fd = xcb_get_file_descriptor(x);
    while (paint_ms < 0 && ms_since(start) < 30000) {
        xcb_generic_event_t* event = xcb_poll_for_event(x);
        if (!event) {
            if (xcb_connection_has_error(x)) {
                break;
            }
            pollfd wait{fd, POLLIN, 0};
            poll(&wait, 1, 100);
            if (waitpid(pid, nullptr, WNOHANG) == pid) {
                std::fprintf(stderr, "startup_watch: the program ended before it was painted\n");
                return 1;
            }
            continue;
        }
        const int type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
            if (created->parent == root) {
                xcb_damage_create(x, xcb_generate_id(x), created->window,
                                  XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
                xcb_flush(x);
            }
        } else if (type == XCB_MAP_NOTIFY && main_window == XCB_NONE) {
            auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(event);
            Reply<xcb_get_geometry_reply_t> geometry(
                xcb_get_geometry_reply(x, xcb_get_geometry(x, mapped->window), nullptr),
                &std::free);
            if (geometry && geometry->width == wanted_width) {
                map_ms = ms_since(start);
                map_cpu = cpu_ms(pid);
                main_window = mapped->window;
                coverage = std::make_unique<Coverage>(geometry->width, geometry->height);
            }
        } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY && coverage) {
            auto* damaged = reinterpret_cast<xcb_damage_notify_event_t*>(event);
            if (damaged->drawable == main_window) {
                coverage->add(damaged->area.x, damaged->area.y, damaged->area.width,
                              damaged->area.height);
                if (coverage->complete()) {
                    paint_ms = ms_since(start);
                    paint_cpu = cpu_ms(pid);
                }
            }
        }
        std::free(event);
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    xcb_disconnect(x);
    if (paint_ms < 0) {
        std::fprintf(stderr, "startup_watch: no %d-wide window was %s within 30 s\n", wanted_width,
                     map_ms < 0 ? "mapped" : "painted");
        return 1;
    }
    std::printf("%.2f %.2f %.2f %.2f\n", map_ms, paint_ms, map_cpu, paint_cpu);
    return 0;
}
