/*
 * Runs the partner dialog: twelve rows, each with a radio button and a view button, beside a
 * picture frame that has a narrow and a wide layout. Pressing the mouse on a name, or the preview
 * key, shows that partner's stage 0 in the narrow frame; a view button widens the frame and steps
 * through stages 1 to 5. The gallery's place is kept between clicks, and the frame's title and
 * width serve as state that later calls read back. Each time the dialog is shown, its captions
 * follow the current language and the settings decide which view buttons become enabled.
 */
#include "ui/tform2.h"

#include "resources/card_names.h"
#include "resources/partners.h"
#include "resources/text_ids.h"
#include "settings/ini_file.h"
#include "ui/accessible_names.h"
#include "ui/announcer.h"
#include "ui/caption_fit.h"
#include "ui/key_map.h"
#include "ui/message_box.h"
#include "ui/picture.h"
#include "ui/screen_reader_keys.h"
#include "ui/text.h"
#include "ui/transition_image.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <string>
#include <utility>

namespace tessaro {

namespace {
// gallery_layout() tells the layouts apart by width alone, so the two widths must stay different.
constexpr int kPreviewFrameWidth = 185;
constexpr int kPreviewFrameHeight = 289;
constexpr int kGalleryFrameWidth = 209;
constexpr int kGalleryFrameHeight = 353;

// The frame title, the radio buttons and the comparison in ViewButtonClick must all use this same
// text.
QString display_name(int girl) {
    return qs(partner(girl).name);
}
}  // namespace

// The base class is initialised first, so needs.owner is read before needs is moved from. The
// child widgets are deleted by their Qt parents.
TForm2::TForm2(DialogNeeds needs) : QDialog(&needs.owner), needs_(std::move(needs)) {
    setObjectName(QStringLiteral("TForm2"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    setFixedSize(359, 369);

    GroupBox1 = new QGroupBox(display_name(1), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(8, 8, kPreviewFrameWidth, kPreviewFrameHeight);
    aimage1 = new TransitionImage(TransitionImage::Effect::ExpandCenter, 400,
                                  TransitionImage::Placement::Center, GroupBox1);
    aimage1->setObjectName(QStringLiteral("aimage1"));
    auto* frame_layout = new QVBoxLayout(GroupBox1);
    frame_layout->setContentsMargins(2, 2, 2, 2);
    frame_layout->addWidget(aimage1);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setGeometry(8, 304, 345, 57);
    Label1 = new ShownAndHiddenLabel(Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(16, 24);

    for (int n = 1; n <= 12; ++n) {
        // Rows are 24 apart: row 1 starts at 16 and row 12 at 280, ending just above Panel1 at
        // 304.
        const int top = 16 + 24 * (n - 1);
        auto* choice = new QRadioButton(display_name(n), this);
        choice->setObjectName(QStringLiteral("RadioButton%1").arg(n));
        choice->setGeometry(224, top, n == 1 ? 65 : 57, 17);
        choice->setCursor(Qt::PointingHandCursor);
        choice->installEventFilter(this);
        radios_[static_cast<std::size_t>(n - 1)] = choice;

        auto* view = new QPushButton(this);
        // The view buttons are numbered one ahead of the partners: partner 1 has Button2 and
        // partner 12 has Button13. ViewButtonClick and view_more take the button's number, not the
        // partner's.
        view->setObjectName(QStringLiteral("Button%1").arg(n + 1));
        view->setGeometry(296, top, 57, 17);
        // Push buttons in a QDialog are auto-default unless this is turned off, and Enter could
        // then press a view button.
        view->setAutoDefault(false);
        view->setDefault(false);
        // FormShow enables it for a beaten partner; nothing in this class disables it again.
        view->setEnabled(false);
        connect(view, &QPushButton::clicked, this, [this, n] { ViewButtonClick(n + 1); });
        views_[static_cast<std::size_t>(n - 1)] = view;
    }
    // Agrees with the frame's first title and with preview_to_load_, which starts at 1.
    radio(1)->setChecked(true);

    // Over the bottom panel in both layouts.
    Button1 = new QPushButton(QStringLiteral("Ok"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // Spans x 256 to 329, which lies inside Panel1 both when the panel starts at 8 and when the
    // gallery moves it to 224.
    Button1->setGeometry(256, 320, 73, 25);
    Button1->setAutoDefault(false);
    Button1->setDefault(false);
    Button1->raise();
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    aimage1->setAccessibleName(display_name(1));

    // Arrow keys and Tab choose a partner without a preview, as the radio
    // buttons do; these keys do what the mouse does on her row.
    // They act on the key press (see screen_reader_keys.h).
    const auto shortcut = [this](Command command, auto slot) {
        auto* key = new QAction(this);
        key->setShortcuts(keys_for(command));
        addAction(key);
        connect(key, &QAction::triggered, this, slot);
    };
    shortcut(Command::Preview, [this] { RadioButtonMouseDown(focused_girl()); });
    shortcut(Command::ViewGallery, [this] {
        const int girl = focused_girl();
        // The key can reach a row whose view button is disabled, and ViewButtonClick does not
        // check this itself.
        if (view_enabled(girl)) {
            ViewButtonClick(girl + 1);
        }
    });
    shortcut(Command::Confirm, [this] { Button1Click(); });
}

// Both columns of a row count. With the focus on partner 5's view button and partner 2 selected,
// this gives 5; with the focus on Button1 it gives 2.
int TForm2::focused_girl() const {
    for (int n = 1; n <= 12; ++n) {
        if (radio(n)->hasFocus() || view_button(n)->hasFocus()) {
            return n;
        }
    }
    return chosen_girl();
}

int TForm2::chosen_girl() const {
    for (int n = 1; n <= 12; ++n) {
        if (radio(n)->isChecked()) {
            return n;
        }
    }
    // Keeps the result within 1..12, since callers use it to index the arrays.
    return 1;
}

bool TForm2::view_enabled(int girl) const {
    return view_button(girl)->isEnabled();
}

bool TForm2::gallery_layout() const {
    return GroupBox1->width() == kGalleryFrameWidth;
}

void TForm2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    guarded(&needs_.owner, [this] { FormShow(); });
}

void TForm2::FormShow() {
    const int l = needs_.lang();
    setWindowTitle(tx(text_id::kPartnerDialogCaption, l));
    for (QPushButton* view : views_) {
        view->setText(tx(text_id::kView, l));
        view->setToolTip(tx(text_id::kNextPicture, l));
        fit_caption(view, 4);
    }
    // Only the text is renewed. Whether the label is visible stays as the last preview or gallery
    // step left it, so a dialog closed in the gallery layout opens in it again.
    Label1->setText(tx(text_id::kYourChoice, l) + QLatin1Char(' ') + radio(chosen_girl())->text());
    Label1->adjustSize();

    // Read at every showing, so a win stored since the last one is noticed. The stored text must
    // equal the partner's marker exactly.
    IniFile settings(needs_.settings);
    for (int n = 1; n <= 12; ++n) {
        const std::string stored = settings.read_string("Win", "Girl" + std::to_string(n), "");
        if (stored == partner(n).marker) {
            view_button(n)->setEnabled(true);
        }
    }

    // Runs once at most: the number is reset here, and also by any preview or gallery step, so a
    // late first load cannot replace a picture chosen since.
    if (preview_to_load_ != 0) {
        const int girl = preview_to_load_;
        preview_to_load_ = 0;
        aimage1->set_picture(partner_pixmap(girl, 0, picture_scale(this)));
    }
}

// Qt sends a double click in place of the second press, so both types are handled or a quick
// second press would be missed. The event is passed on afterwards, so the radio button still
// selects itself.
bool TForm2::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        for (int n = 1; n <= 12; ++n) {
            if (watched == radio(n)) {
                RadioButtonMouseDown(n);
                break;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Goes back from the gallery by undoing what view_more changed: frame size, panel position and the
// hidden label. It does not select the radio button; with the mouse, the button does that itself.
void TForm2::RadioButtonMouseDown(int girl) {
    guarded(&needs_.owner, [this, girl] {
        preview_to_load_ = 0;
        aimage1->set_picture(partner_pixmap(girl, 0, picture_scale(this)));
        GroupBox1->setTitle(radio(girl)->text());
        GroupBox1->resize(kPreviewFrameWidth, kPreviewFrameHeight);
        Panel1->setGeometry(8, Panel1->y(), 345, Panel1->height());
        Label1->setText(tx(text_id::kYourChoice, needs_.lang()) + QLatin1Char(' ') +
                        display_name(girl));
        Label1->adjustSize();
        Label1->setVisible(true);
        set_accessible_name(aimage1, display_name(girl));
        needs_.announcer.tell(this, Announcer::Part::Preview, Label1->text());
        // No view button has the number 0, so the next view click counts as a change of partner
        // and sets the step afresh.
        gallery_girl_ = 0;
    });
}

void TForm2::Button1Click() {
    accept();
}

// Chooses where the gallery starts; view_more then adds one. If partner 3 is being previewed, the
// title is her plain name, so Button4 sets the step to 1 and stage 2 appears. Coming from another
// partner, the step is 0 and stage 1 appears. Pressing the same button again leaves the step alone
// and moves on by one.
void TForm2::ViewButtonClick(int k) {
    guarded(&needs_.owner, [this, k] {
        if (gallery_girl_ != k) {
            gallery_step_ = 0;
            if (GroupBox1->title() == display_name(k - 1)) {
                gallery_step_ = 1;
            }
        }
        gallery_girl_ = k;
        view_more(k);
    });
}

void TForm2::view_more(int k) {
    const int girl = k - 1;
    // The added word keeps this title from matching the plain name that ViewButtonClick looks for.
    GroupBox1->setTitle(display_name(girl) + QStringLiteral(" View"));
    Label1->setVisible(false);
    // The wide frame reaches down to y 361 and right to x 217, over the panel's usual place, so
    // the panel shrinks to the space from x 224.
    Panel1->setGeometry(224, Panel1->y(), 129, Panel1->height());
    GroupBox1->resize(kGalleryFrameWidth, kGalleryFrameHeight);
    // Wrapping before the increment makes the stages run 1, 2, 3, 4, 5, 1; stage 0 belongs to the
    // preview.
    if (gallery_step_ == 5) {
        gallery_step_ = 0;
    }
    ++gallery_step_;
    preview_to_load_ = 0;
    aimage1->set_picture(partner_pixmap(girl, gallery_step_, picture_scale(this)));
    set_accessible_name(aimage1,
                        qs(partner_picture_name(partner(girl).name, gallery_step_, needs_.lang())));
    needs_.announcer.tell(this, Announcer::Part::Preview, aimage1->accessibleName());
}

void TForm2::keyPressEvent(QKeyEvent* event) {
    // The dialog's own actions come first. Other keys go to QDialog, which closes the dialog on
    // Esc.
    if (trigger_key_action(this, event)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace tessaro
