/*
 * Shows one pixmap and, when another replaces it, plays a timed change between the two.
 * set_picture() keeps the outgoing pixmap in previous_ and starts the animation, whose ticks move
 * progress_ from 0 to 1 and request repaints. paintEvent() reads that shared state and hands over
 * to the painter for the chosen effect, or draws the current pixmap plainly once previous_ is null
 * or progress_ reaches 1. The mouse handlers work apart from this and turn left-button events into
 * click signals.
 */
#include "ui/transition_image.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>
#include <random>

namespace tessaro {

namespace {
bool& transitions_enabled() {
    static bool enabled = true;
    return enabled;
}
}  // namespace

// One flag serves every instance. It is read only when a picture is assigned, so a transition
// already under way plays on.
void TransitionImage::set_transitions_enabled(bool enabled) {
    transitions_enabled() = enabled;
}

TransitionImage::TransitionImage(Effect effect, int duration_ms, Placement placement,
                                 QWidget* parent)
    : QWidget(parent),
      effect_(effect),
      placement_(placement),
      animation_(new QVariantAnimation(this)) {
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    animation_->setDuration(duration_ms);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        progress_ = value.toDouble();
        update();
    });
    // Dropping the old pixmap frees it and puts paintEvent() back on its plain path.
    connect(animation_, &QVariantAnimation::finished, this, [this] {
        progress_ = 1.0;
        previous_ = QPixmap();
        update();
    });
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            &TransitionImage::on_application_state);
}

bool TransitionImage::transition_running() const {
    // A paused transition also counts as running.
    return animation_->state() != QAbstractAnimation::Stopped;
}

void TransitionImage::set_picture(const QPixmap& picture) {
    // Stopping comes first, so no tick of the old run touches the new pair. If that run was
    // unfinished, its incoming picture becomes the outgoing one in full.
    animation_->stop();
    previous_ = current_;
    current_ = picture;
    if (placement_ == Placement::SizeToPicture) {
        resize(picture.deviceIndependentSize().toSize());
    }
    // A picture assigned while nobody looks at the window is simply there:
    // a transition that only ran on focus would leave the old one up.
    const bool animate = transitions_enabled() && animation_->duration() > 0 &&
                         !previous_.isNull() && !current_.isNull() &&
                         QGuiApplication::applicationState() == Qt::ApplicationActive;
    if (!animate) {
        previous_ = QPixmap();
        progress_ = 1.0;
    } else {
        progress_ = 0.0;
        animation_->start();
    }
    update();
}

void TransitionImage::on_application_state(Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive) {
        if (animation_->state() == QAbstractAnimation::Paused) {
            animation_->resume();
        }
    } else if (animation_->state() == QAbstractAnimation::Running) {
        animation_->pause();
    }
}

// In Center placement a picture larger than the control gets a negative offset: 140 wide in a
// control of 100 gives -20, cropping both sides equally.
QPoint TransitionImage::origin(const QPixmap& picture) const {
    if (placement_ == Placement::SizeToPicture) {
        return {0, 0};
    }
    const QSize size = picture.deviceIndependentSize().toSize();
    return {(width() - size.width()) / 2, (height() - size.height()) / 2};
}

void TransitionImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (previous_.isNull() || progress_ >= 1.0) {
        if (!current_.isNull()) {
            painter.drawPixmap(origin(current_), current_);
        }
        return;
    }
    switch (effect_) {
        case Effect::Dissolve:
            paint_dissolve(painter);
            break;
        case Effect::QuadUncover:
            paint_quad_uncover(painter);
            break;
        case Effect::ExpandCenter:
            paint_expand_center(painter);
            break;
    }
}

// The noise is kept until the size changes. Frames of one transition must share it, or pixels
// already turned over would flicker back.
const QImage& TransitionImage::dissolve_noise(QSize size) {
    if (noise_.size() != size) {
        noise_ = QImage(size, QImage::Format_Grayscale8);
        std::minstd_rand generator(static_cast<unsigned>(size.width() * 7919 + size.height()));
        std::uniform_int_distribution<int> level(0, 254);
        for (int y = 0; y < size.height(); ++y) {
            uchar* line = noise_.scanLine(y);
            for (int x = 0; x < size.width(); ++x) {
                line[x] = static_cast<uchar>(level(generator));
            }
        }
    }
    return noise_;
}

void TransitionImage::paint_dissolve(QPainter& painter) {
    painter.drawPixmap(origin(previous_), previous_);
    // Grain of one logical pixel: each one turns over at its own moment.
    QImage next = current_.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QSize logical = current_.deviceIndependentSize().toSize();
    const QImage& noise = dissolve_noise(logical);
    const double ratio = current_.devicePixelRatio();
    // Grains run from 0 to 254, so threshold 0 hides all of the new picture and 255 would show all
    // of it. At progress 0.5 the threshold is 127 and grains 0 to 126 show.
    const int threshold = static_cast<int>(progress_ * 255.0);
    for (int y = 0; y < next.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(next.scanLine(y));
        // Device rows map to logical ones, and the clamp guards against rounding: 100 device
        // pixels at ratio 3 make 33 logical, yet row 99 maps to 33, past the last index 32.
        const uchar* grain =
            noise.constScanLine(std::min(logical.height() - 1, static_cast<int>(y / ratio)));
        for (int x = 0; x < next.width(); ++x) {
            if (grain[std::min(logical.width() - 1, static_cast<int>(x / ratio))] >= threshold) {
                // Zero is fully transparent, so the old picture drawn beneath stays visible here.
                line[x] = 0;
            }
        }
    }
    painter.drawImage(origin(current_), next);
}

void TransitionImage::paint_quad_uncover(QPainter& painter) {
    painter.drawPixmap(origin(current_), current_);
    const QSize size = previous_.deviceIndependentSize().toSize();
    const int half_w = size.width() / 2;
    const int half_h = size.height() / 2;
    const int travel = std::max(half_w, half_h);
    const int step = std::max(1, step_);
    // Integer division moves the quarters in whole steps: a 200 by 100 picture has travel 100, so
    // progress 0.5 with step 8 gives 50 / 8 * 8 = 48.
    const int shift = static_cast<int>(progress_ * travel) / step * step;
    const QPoint at = origin(previous_);
    const double ratio = previous_.devicePixelRatio();
    auto quadrant = [&](int x, int y, int w, int h, int dx, int dy) {
        // The source rectangle is in device pixels, the target in logical ones.
        const QRect source(static_cast<int>(x * ratio), static_cast<int>(y * ratio),
                           static_cast<int>(w * ratio), static_cast<int>(h * ratio));
        painter.drawPixmap(QRect(at.x() + x + dx, at.y() + y + dy, w, h), previous_, source);
    };
    quadrant(0, 0, half_w, half_h, -shift, -shift);
    // The right and lower quarters take the odd pixel: width 71 splits into 35 and 36.
    quadrant(half_w, 0, size.width() - half_w, half_h, shift, -shift);
    quadrant(0, half_h, half_w, size.height() - half_h, -shift, shift);
    quadrant(half_w, half_h, size.width() - half_w, size.height() - half_h, shift, shift);
}

void TransitionImage::paint_expand_center(QPainter& painter) {
    painter.drawPixmap(origin(previous_), previous_);
    const QSize size = current_.deviceIndependentSize().toSize();
    const QPoint at = origin(current_);
    const int w = static_cast<int>(size.width() * progress_);
    const int h = static_cast<int>(size.height() * progress_);
    painter.save();
    // The picture is revealed by a growing clip, not scaled. At progress 0.25, 200 by 100 shows a
    // 50 by 25 window.
    painter.setClipRect(
        QRect(at.x() + (size.width() - w) / 2, at.y() + (size.height() - h) / 2, w, h));
    painter.drawPixmap(at, current_);
    painter.restore();
}

void TransitionImage::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
    }
    event->accept();
}

void TransitionImage::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const bool inside = rect().contains(event->position().toPoint());
        const bool was_pressed = pressed_;
        pressed_ = false;
        if (was_pressed && inside) {
            emit clicked();
        }
    }
    event->accept();
}

// pressed_ stays false here, so the release that follows emits no second clicked().
void TransitionImage::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click is not a new click.
    if (event->button() == Qt::LeftButton) {
        emit double_clicked();
    }
    event->accept();
}

}  // namespace tessaro
