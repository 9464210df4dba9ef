// The transition image control: what it holds at once, what it draws
// half-way, and that it stops, pauses and ends without leaving a timer behind.

#include "ui/transition_image.h"
#include "ui_test_main.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QVariantAnimation>

using tessaro::TransitionImage;

namespace {

// The size is in pixels and the fill is one opaque colour, so count() can tell old picture from
// new by exact pixel value.
QPixmap plain(QSize size, QColor colour) {
    QPixmap picture(size);
    picture.fill(colour);
    return picture;
}

// Finds the control's animation through the QObject tree, so the control must keep it as a child.
// Tests use it to set the clock by hand instead of waiting for real time.
QVariantAnimation* animation(TransitionImage& image) {
    return image.findChild<QVariantAnimation*>();
}

// Counts the pixels of each colour in the control as drawn.
std::pair<int, int> count(TransitionImage& image, QColor first, QColor second) {
    // RGB32 makes each pixel opaque, so it compares exactly with QColor::rgb(); a blended pixel
    // counts for neither colour. Device pixels are counted, so the exact totals below need a
    // device pixel ratio of 1.
    const QImage drawn = image.grab().toImage().convertToFormat(QImage::Format_RGB32);
    int a = 0;
    int b = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb pixel = drawn.pixel(x, y);
            a += pixel == first.rgb();
            b += pixel == second.rgb();
        }
    }
    return {a, b};
}

// Tells the controls that the application went to the background or came back.
void announce(Qt::ApplicationState state) {
    // Emits the signal by name without changing the real application state. Direct connections in
    // this thread have run by the time it returns, so a test can check the result at once.
    QMetaObject::invokeMethod(qApp, "applicationStateChanged", Q_ARG(Qt::ApplicationState, state));
}

}  // namespace

class TransitionTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        // The application is active while one of its windows is.
        window_.show();
        window_.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window_));
        QCOMPARE(QGuiApplication::applicationState(), Qt::ApplicationActive);
    }

    // QTest calls this before each test function and data row, so switching transitions off in one
    // test does not carry over to the next.
    void init() { TransitionImage::set_transitions_enabled(true); }

    void holds_the_new_picture_and_size_at_once_and_restarts() {
        TransitionImage image(TransitionImage::Effect::Dissolve, 200,
                              TransitionImage::Placement::SizeToPicture);
        image.set_picture(plain({73, 97}, Qt::red));
        QVERIFY(!image.transition_running());  // nothing to come in over
        image.set_picture(plain({146, 194}, Qt::blue));
        QVERIFY(image.transition_running());
        QCOMPARE(image.size(), QSize(146, 194));
        QCOMPARE(image.picture().toImage().pixelColor(0, 0), QColor(Qt::blue));
        // Moves the clock well past 0; otherwise the check for 0 after the third picture could
        // pass without a restart.
        animation(image)->setCurrentTime(150);
        image.set_picture(plain({60, 80}, Qt::green));  // stops the running one, starts anew
        // No event loop has run since the restart, so the clock cannot have advanced yet.
        QCOMPARE(animation(image)->currentTime(), 0);
        QCOMPARE(image.size(), QSize(60, 80));
        QVERIFY(QTest::qWaitFor([&] { return !image.transition_running(); }));
    }

    void draws_each_effect_half_way_data() {
        // The effect travels as an int and is cast back in the test, so the enum need not be a
        // registered meta-type.
        QTest::addColumn<int>("effect");
        QTest::newRow("dissolve") << int(TransitionImage::Effect::Dissolve);
        QTest::newRow("quad uncover") << int(TransitionImage::Effect::QuadUncover);
        QTest::newRow("expand from the centre") << int(TransitionImage::Effect::ExpandCenter);
    }
    void draws_each_effect_half_way() {
        QFETCH(int, effect);
        TransitionImage image(static_cast<TransitionImage::Effect>(effect), 400,
                              TransitionImage::Placement::SizeToPicture);
        image.set_step(8);
        image.set_picture(plain({100, 100}, Qt::red));
        image.set_picture(plain({100, 100}, Qt::blue));
        // Paused first, so that the clock stays exactly where the test puts it: 200 of 400 is
        // half-way.
        animation(image)->pause();
        animation(image)->setCurrentTime(200);
        const auto [old_pixels, new_pixels] = count(image, Qt::red, Qt::blue);
        // Each colour must cover more than a tenth of the 10000 pixels, a loose bound since the
        // effects divide the picture differently.
        QVERIFY2(old_pixels > 1000 && new_pixels > 1000,
                 qPrintable(QStringLiteral("%1 old, %2 new").arg(old_pixels).arg(new_pixels)));
        // At the end time the old picture must be gone entirely: all 10000 pixels are the new
        // colour.
        animation(image)->setCurrentTime(400);
        QCOMPARE(count(image, Qt::red, Qt::blue).second, 100 * 100);
    }

    void clicks_count_during_a_transition() {
        // The long duration keeps the transition running until the click arrives.
        TransitionImage image(TransitionImage::Effect::Dissolve, 10000,
                              TransitionImage::Placement::SizeToPicture);
        image.set_picture(plain({73, 97}, Qt::red));
        image.set_picture(plain({73, 97}, Qt::blue));
        QVERIFY(image.transition_running());
        QSignalSpy clicks(&image, &TransitionImage::clicked);
        QTest::mouseClick(&image, Qt::LeftButton);
        QCOMPARE(clicks.count(), 1);
    }

    void pauses_while_the_application_is_inactive() {
        TransitionImage image(TransitionImage::Effect::QuadUncover, 500,
                              TransitionImage::Placement::SizeToPicture);
        image.set_picture(plain({73, 97}, Qt::red));
        image.set_picture(plain({73, 97}, Qt::blue));
        announce(Qt::ApplicationInactive);
        QCOMPARE(animation(image)->state(), QAbstractAnimation::Paused);
        announce(Qt::ApplicationActive);
        QCOMPARE(animation(image)->state(), QAbstractAnimation::Running);
    }

    void switched_off_shows_at_once() {
        TransitionImage::set_transitions_enabled(false);
        TransitionImage image(TransitionImage::Effect::ExpandCenter, 400,
                              TransitionImage::Placement::Center);
        // Larger than the 100 by 150 picture, so a control that wrongly took the picture's size
        // would be noticed.
        image.resize(185, 289);
        image.set_picture(plain({100, 150}, Qt::red));
        image.set_picture(plain({100, 150}, Qt::blue));
        QVERIFY(!image.transition_running());
        QCOMPARE(image.size(), QSize(185, 289));  // centred, the control keeps its size
        // Exactly 15000 blue pixels means the picture is drawn whole and unscaled, with the
        // margins in another colour.
        QCOMPARE(count(image, Qt::red, Qt::blue).second, 100 * 150);
    }

  private:
    QWidget window_;
};

// Registers the class during static initialization, before main() looks up the name given on the
// command line.
TESSARO_UI_TEST("transition", TransitionTest)
#include "transition_test.moc"
