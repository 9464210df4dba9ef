#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

class QVariantAnimation;

namespace tessaro {

// An image control that brings every newly assigned picture in through an
// animated transition, on the user-interface thread. The new picture (and,
// when the control sizes itself, its size) is held the moment it is
// assigned; a new assignment stops the running transition; a running
// transition pauses while the application is not active.
class TransitionImage : public QWidget {
    Q_OBJECT
  public:
    enum class Effect {
        Dissolve,      // the new picture appears pixel by pixel in random order
        QuadUncover,   // the old picture splits in four and slides to the corners
        ExpandCenter,  // the new picture grows out of the centre
    };
    enum class Placement {
        SizeToPicture,  // the control takes the picture's size; picture at the top left
        Center,         // the control keeps its size; picture centred, not scaled
    };

    TransitionImage(Effect effect, int duration_ms, Placement placement, QWidget* parent = nullptr);

    void set_picture(const QPixmap& picture);
    const QPixmap& picture() const { return current_; }
    bool transition_running() const;

    // Steps of the quad uncover, in pixels.
    void set_step(int pixels) { step_ = pixels; }

    // Off: every picture is shown at once (tests).
    static void set_transitions_enabled(bool enabled);

  signals:
    void clicked();         // left button pressed and released inside
    void double_clicked();  // left-button double click

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    void on_application_state(Qt::ApplicationState state);
    QPoint origin(const QPixmap& picture) const;
    void paint_dissolve(QPainter& painter);
    void paint_quad_uncover(QPainter& painter);
    void paint_expand_center(QPainter& painter);
    const QImage& dissolve_noise(QSize size);

    Effect effect_;
    Placement placement_;
    int step_ = 8;
    QPixmap current_;
    QPixmap previous_;
    double progress_ = 1.0;
    QVariantAnimation* animation_;
    QImage noise_;
    bool pressed_ = false;
};

}  // namespace tessaro
