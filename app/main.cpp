// Tessaro: five-card draw poker against a partner.

#include "engine/clock_random.h"
#include "settings/instance_lock.h"
#include "settings/locations.h"
#include "ui/accessibility_bridge.h"
#include "ui/after_first_paint.h"
#include "ui/application.h"
#include "ui/come_to_front.h"
#include "ui/desktop.h"
#include "ui/game_size.h"
#include "ui/key_watch.h"
#include "ui/message_box.h"
#include "ui/running_copy.h"
#include "ui/splash.h"
#include "ui/start_language.h"

#include <QApplication>
#include <QPointer>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string_view>

#ifndef TESSARO_VERSION
#define TESSARO_VERSION "5.00a"
#endif

namespace {

constexpr const char* kUsage =
    "Usage: tessaro [-ns | /ns] [--help] [--version]\n"
    "Five-card draw poker against a partner.\n"
    "\n"
    "  -ns, /ns    start without the splash picture (any letter case)\n"
    "  --help      show this text and exit\n"
    "  --version   show the version and exit\n"
    "\n"
    "Settings are kept in config.ini beside the program, or in\n"
    "$XDG_CONFIG_HOME/tessaro/config.ini when that folder cannot be written.\n";

// --help and --version are answered before any window system is touched.
int answer_without_window(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (argument == "--version") {
            std::printf("Tessaro %s\n", TESSARO_VERSION);
            return 0;
        }
    }
    return -1;
}

int run(int argc, char** argv) {
#ifndef TESSARO_BRIDGE_ON_DEMAND
    // Before Qt's bridge reads the environment. (bench/startup also builds the game
    // without it, to measure what keeping the bridge on costs.)
    tessaro::prepare_accessibility_bridge();
#endif
    const tessaro::ActivationTokens tokens = tessaro::ActivationTokens::from_environment();
    const bool take_up = tessaro::take_up_after_new_start();
    {
        // Qt reads the scale once, as the application is made.
        std::error_code unknown;
        const std::filesystem::path program =
            std::filesystem::read_symlink("/proc/self/exe", unknown);
        if (!unknown) {
            tessaro::apply_game_size(
                tessaro::read_game_size(tessaro::settings_file(program.parent_path())));
        }
    }
    tessaro::KeyWatchingApplication application(argc, argv);
    tessaro::give_back_desktop_scale();
    tessaro::prepare_application();

    const std::filesystem::path executable = QCoreApplication::applicationFilePath().toStdString();
    // One copy plays on one set of kept files: a second one hands over to
    // the first and ends. Where no lock can be had, the copy plays on as it
    // is, and its writes report their own trouble.
    const std::filesystem::path exe_dir = executable.parent_path();
    const tessaro::SettingsLocation settings = tessaro::settings_file(exe_dir);
    const std::filesystem::path kept_folder =
        tessaro::kept_match_file(exe_dir, settings).parent_path();
    tessaro::InstanceLock lock = tessaro::InstanceLock::take(kept_folder);
    if (lock.state() == tessaro::InstanceLock::State::busy) {
        const std::optional<int> status = tessaro::leave_to_running_copy(
            kept_folder, tokens, tessaro::start_language(settings).offset, [&lock, &kept_folder] {
                lock = tessaro::InstanceLock::take(kept_folder);
                return lock.state() != tessaro::InstanceLock::State::busy;
            });
        if (status) {
            return *status;
        }
    }

    QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty()) {
        arguments.removeFirst();
    }
    QPointer<tessaro::Splash> splash;
    try {
        splash = tessaro::Splash::show_for(arguments, executable);
    } catch (const std::exception&) {
        // A splash that cannot be drawn is not worth stopping for.
    }

    try {
        tessaro::ClockRandom random;
        tessaro::Desktop desktop(exe_dir, random);
        tessaro::RunningCopyListener listener(tessaro::running_copy_socket(kept_folder),
                                              [&desktop](const tessaro::ActivationTokens& asker) {
                                                  tessaro::come_to_front(
                                                      desktop.form1, desktop.form1.announcer(),
                                                      desktop.form1.lang(), asker);
                                              });
        desktop.form1.show();
        tessaro::after_first_paint(desktop.form1, [&desktop, &listener, &lock, take_up] {
            if (lock.held()) {
                listener.listen();
            }
            desktop.finish_start_up();
            if (take_up) {
                // A new start at another size: the match plays on.
                desktop.form1.N12Click();
            }
        });
        if (splash) {
            splash->raise();  // stays over the main window while it lasts
        }
        return QApplication::exec();
    } catch (const std::exception& error) {
        tessaro::show_error(nullptr, error);
    } catch (...) {
        tessaro::show_error(nullptr, "Unknown error");
    }
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const int answered = answer_without_window(argc, argv);
    if (answered >= 0) {
        return answered;
    }
    try {
        const int status = run(argc, argv);
        if (status == 0 && tessaro::new_start_requested()) {
            // Every window, lock and file of this run is closed by now.
            tessaro::start_again(argc, argv);
            return 1;
        }
        return status;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tessaro: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "tessaro: unknown error\n");
    }
    return 1;
}
