// Frames delivered and CPU time of the picture transitions, at scale 1 and 2.
//
//   tessaro_transition_bench [--runs N] [--cards FILE]
//
// For each scale the program runs itself again with QT_SCALE_FACTOR set and
// --scale N. Each run plays every transition as the windows do, with the
// pictures the game carries at that scale: the dissolve on all five player
// cards at once (200 ms), the quad uncover on the partner picture (500 ms)
// and the expand-centre in the partner dialog (400 ms). It counts the paint
// events of the control (frames delivered), the wall time from start to the
// end of the transition and the process CPU time spent meanwhile, and prints
// the median over the runs: frames per second, whether the transition ended
// on time (within 40 ms of its length) and CPU milliseconds per transition.
// Runs on any platform plugin; QT_QPA_PLATFORM=offscreen needs no display.

#include "resources/card_library.h"
#include "ui/picture.h"
#include "ui/transition_image.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTest>
#include <QVariantAnimation>
#include <QWidget>

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#ifndef TESSARO_CARDS_DAT
#define TESSARO_CARDS_DAT "cards.dat"
#endif

namespace {

using tessaro::TransitionImage;

constexpr int kLateMs = 40;  // a transition that ends later than this is late

double cpu_ms() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto us = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000L +
                    usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
    return static_cast<double>(us) / 1000.0;
}

// Counts the paint events of the controls it watches.
class FrameCounter : public QObject {
  public:
    int frames = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++frames;
        }
        return QObject::eventFilter(watched, event);
    }
};

struct Result {
    double fps = 0;      // frames per second of one control
    double wall_ms = 0;  // start to end of the transition
    double cpu_ms = 0;   // process CPU time meanwhile
};

struct Transition {
    const char* name;
    TransitionImage::Effect effect;
    int duration_ms;
    TransitionImage::Placement placement;
    QSize control;  // logical size of each control (Center placement)
    int controls;   // how many run at once
    std::vector<std::array<QPixmap, 2>> pictures;  // per control: from, to
};

Result run_once(const Transition& t, QWidget& window) {
    std::vector<std::unique_ptr<TransitionImage>> images;
    FrameCounter counter;
    for (int i = 0; i < t.controls; ++i) {
        auto image =
            std::make_unique<TransitionImage>(t.effect, t.duration_ms, t.placement, &window);
        image->setGeometry(8 + 72 * i, 8, t.control.width(), t.control.height());
        image->set_step(8);
        image->set_picture(t.pictures[static_cast<std::size_t>(i)][0]);
        image->show();
        images.push_back(std::move(image));
    }
    QApplication::processEvents();
    QTest::qWait(50);
    for (auto& image : images) {
        image->installEventFilter(&counter);
    }
    const double cpu_start = cpu_ms();
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < t.controls; ++i) {
        images[static_cast<std::size_t>(i)]->set_picture(
            t.pictures[static_cast<std::size_t>(i)][1]);
    }
    // Sleep in the event loop until every transition has ended.
    QEventLoop loop;
    int running = 0;
    for (auto& image : images) {
        if (image->transition_running()) {
            ++running;
            QObject::connect(image->findChild<QVariantAnimation*>(), &QAbstractAnimation::finished,
                             &loop, [&] {
                                 if (--running == 0) {
                                     loop.quit();
                                 }
                             });
        }
    }
    if (running != t.controls) {
        throw std::runtime_error(std::string(t.name) + ": the transition did not start");
    }
    loop.exec();
    const double wall = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    const double cpu = cpu_ms() - cpu_start;
    // The last frame, which shows the new picture whole.
    QApplication::processEvents();
    return {counter.frames / static_cast<double>(t.controls) / (wall / 1000.0), wall, cpu};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int run_at_scale(int scale, int runs, const std::filesystem::path& cards_file) {
    QWidget window;
    window.setFixedSize(400, 400);
    window.setAutoFillBackground(true);
    QPalette green = window.palette();
    green.setColor(QPalette::Window, QColor(0, 128, 0));
    window.setPalette(green);
    window.show();
    // The controls only animate while the application is active.
    window.activateWindow();
    if (!QTest::qWaitForWindowExposed(&window) || !QTest::qWaitForWindowActive(&window)) {
        std::fprintf(stderr, "the window was not shown and made active\n");
        return 1;
    }
    const int picture_scale = tessaro::picture_scale(&window);
    if (picture_scale != scale) {
        std::fprintf(stderr, "asked for scale %d, the screen is at %g\n", scale,
                     window.devicePixelRatioF());
        return 1;
    }

    Transition dissolve{"dissolve, 5 cards",
                        TransitionImage::Effect::Dissolve,
                        200,
                        TransitionImage::Placement::SizeToPicture,
                        {73, 97},
                        5,
                        {}};
    const tessaro::CardLibrary cards(cards_file);
    for (int i = 0; i < 5; ++i) {
        std::array<QPixmap, 2> pair;
        for (int side = 0; side < 2; ++side) {
            const auto png = cards.fetch(side == 0 ? 54 : 1 + 9 * i, scale);
            pair[static_cast<std::size_t>(side)].loadFromData(png.data(),
                                                              static_cast<uint>(png.size()), "PNG");
            pair[static_cast<std::size_t>(side)].setDevicePixelRatio(scale);
        }
        dissolve.pictures.push_back(pair);
    }
    Transition uncover{
        "quad uncover, partner",
        TransitionImage::Effect::QuadUncover,
        500,
        TransitionImage::Placement::SizeToPicture,
        {281, 369},
        1,
        {{tessaro::partner_pixmap(3, 1, scale), tessaro::partner_pixmap(3, 2, scale)}}};
    Transition expand{
        "expand centre, dialog",
        TransitionImage::Effect::ExpandCenter,
        400,
        TransitionImage::Placement::Center,
        {205, 349},
        1,
        {{tessaro::partner_pixmap(3, 0, scale), tessaro::partner_pixmap(4, 3, scale)}}};

    for (const Transition* t : {&dissolve, &uncover, &expand}) {
        std::vector<double> fps, wall, cpu;
        for (int run = 0; run < runs; ++run) {
            const Result r = run_once(*t, window);
            fps.push_back(r.fps);
            wall.push_back(r.wall_ms);
            cpu.push_back(r.cpu_ms);
        }
        const double late = median(wall) - t->duration_ms;
        std::printf("%dx  %-24s %6.1f frames/s  %4d ms %-8s %6.1f ms CPU\n", scale, t->name,
                    median(fps), static_cast<int>(median(wall)),
                    late <= kLateMs ? "on time" : "LATE", median(cpu));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int scale = 0;
    int runs = 5;
    std::string cards = TESSARO_CARDS_DAT;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--scale") {
            scale = std::atoi(argv[i + 1]);
        } else if (option == "--runs") {
            runs = std::max(1, std::atoi(argv[i + 1]));
        } else if (option == "--cards") {
            cards = argv[i + 1];
        } else {
            std::fprintf(stderr, "usage: %s [--runs N] [--cards FILE]\n", argv[0]);
            return 2;
        }
    }
    if (scale == 0) {
        // One process per scale: the scale factor is read when the application starts.
        const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        int failed = 0;
        for (int each : {1, 2}) {
            const std::string command = "QT_SCALE_FACTOR=" + std::to_string(each) + " '" + self +
                                        "' --scale " + std::to_string(each) + " --runs " +
                                        std::to_string(runs) + " --cards '" + cards + "'";
            std::fflush(stdout);
            failed += std::system(command.c_str()) != 0;
        }
        return failed == 0 ? 0 : 1;
    }
    QApplication app(argc, argv);
    try {
        return run_at_scale(scale, runs, cards);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
