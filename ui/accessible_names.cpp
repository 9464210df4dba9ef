#include "ui/accessible_names.h"

#include "resources/card_names.h"
#include "resources/partners.h"
#include "ui/text.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QVariant>
#include <QWidget>

namespace tessaro {

namespace {

constexpr int kFirstBack = 54;
// Set on the player's five views: true while the view is turned over for exchange.
constexpr const char* kMarkedProperty = "tessaroMarked";

// A picture of the table; the player's cards are check boxes, checked while
// marked, as a screen reader reads a state best on that role.
class PictureAccessible : public QAccessibleWidget {
  public:
    explicit PictureAccessible(QWidget* widget)
        : QAccessibleWidget(widget, widget->property(kMarkedProperty).isValid()
                                        ? QAccessible::CheckBox
                                        : QAccessible::Graphic) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        const QVariant marked = widget()->property(kMarkedProperty);
        if (marked.isValid()) {
            state.checkable = true;
            state.checked = marked.toBool();
        }
        return state;
    }
};

// The move notice speaks like a message box: an alert that is never focused.
class NoticeAccessible : public QAccessibleWidget {
  public:
    explicit NoticeAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::AlertMessage) {}
};

// A label the game shows and hides. Qt tells a screen reader only that such a
// widget starts or stops showing, never that it became visible: a reader that
// read the label while it was hidden keeps it invisible, and leaves it out of
// its review of the window for good. To a reader this label is always
// visible, and says nothing while it is hidden.
class ShownLabelAccessible : public QAccessibleWidget {
  public:
    explicit ShownLabelAccessible(QLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText), label_(label) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && label_->accessibleName().isEmpty()) {
            return label_->isVisible() ? label_->text() : QString();
        }
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = false;
        return state;
    }

  private:
    QLabel* label_;
};

QAccessibleInterface* make_accessible(const QString& class_name, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    if (class_name == QLatin1String("tessaro::ShownAndHiddenLabel")) {
        return new ShownLabelAccessible(static_cast<QLabel*>(widget));
    }
    if (class_name == QLatin1String("tessaro::TransitionImage")) {
        return new PictureAccessible(widget);
    }
    if (class_name == QLatin1String("tessaro::TForm3")) {
        return new NoticeAccessible(widget);
    }
    return nullptr;
}

void tell_name_changed(QWidget* widget) {
    QAccessibleEvent event(widget, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

}  // namespace

void ShownAndHiddenLabel::showEvent(QShowEvent* event) {
    QLabel::showEvent(event);
    tell_name_changed(this);
}

void ShownAndHiddenLabel::hideEvent(QHideEvent* event) {
    QLabel::hideEvent(event);
    tell_name_changed(this);
}

void install_accessible_roles() {
    static const bool installed = [] {
        QAccessible::installFactory(make_accessible);
        return true;
    }();
    (void)installed;
}

void set_accessible_name(QWidget* widget, const QString& name) {
    // Qt tells the screen reader of the change itself, once.
    if (widget->accessibleName() != name) {
        widget->setAccessibleName(name);
    }
}

void announce(QWidget* window) {
    QAccessibleEvent event(window, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}

AccessibleNames::AccessibleNames(const std::array<QWidget*, 10>& views, QWidget* partner_picture)
    : views_(views), partner_picture_(partner_picture) {
    for (int k = 0; k < 5; ++k) {
        views_[static_cast<std::size_t>(k)]->setProperty(kMarkedProperty, false);
    }
}

bool AccessibleNames::marked(const QWidget* view) {
    return view->property(kMarkedProperty).toBool();
}

void AccessibleNames::card_shown(int view, int number, int card, int lang) {
    shown_.at(static_cast<std::size_t>(view)) = Shown{number, card};
    name_card(view, lang);
    if (view < 5) {
        QWidget* widget = views_[static_cast<std::size_t>(view)];
        const bool now = number >= kFirstBack;
        if (marked(widget) != now) {
            widget->setProperty(kMarkedProperty, now);
            QAccessible::State changed;
            changed.checked = true;
            QAccessibleStateChangeEvent event(widget, changed);
            QAccessible::updateAccessibility(&event);
        }
    }
}

void AccessibleNames::name_card(int view, int lang) {
    const Shown& shown = shown_[static_cast<std::size_t>(view)];
    QWidget* widget = views_[static_cast<std::size_t>(view)];
    if (shown.number == 0) {
        return;
    }
    if (shown.number < kFirstBack) {
        set_accessible_name(widget, qs(card_name(shown.number, lang)));
    } else if (view < 5) {
        // The player's own card lies face down only while he has marked it.
        set_accessible_name(widget, qs(marked_card_name(shown.card, lang)));
    } else {
        set_accessible_name(widget, qs(card_back_name(lang)));
    }
}

void AccessibleNames::partner_shown(int girl, int stage, int lang) {
    girl_ = girl;
    stage_ = stage;
    set_accessible_name(partner_picture_,
                        qs(partner_picture_name(partner(girl).name, stage, lang)));
}

void AccessibleNames::rename(int lang) {
    for (int view = 0; view < 10; ++view) {
        name_card(view, lang);
    }
    if (girl_ != 0) {
        partner_shown(girl_, stage_, lang);
    }
}

}  // namespace tessaro
