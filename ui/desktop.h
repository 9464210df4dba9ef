#pragma once

#include <QApplication>

#include "resources/text_ids.h"
#include "ui/announcer.h"
#include "ui/application.h"
#include "ui/dialog_needs.h"
#include "ui/message_box.h"
#include "ui/screen_reader_keys.h"
#include "ui/sound_list.h"
#include "ui/text.h"
#include "ui/tform1.h"
#include "ui/tform2.h"
#include "ui/tform3.h"
#include "ui/tform4.h"

namespace tessaro {

// The four windows of the program, created in start-up order and kept for
// the whole run: the main window (with its creation handler), the partner
// dialog, the move notice and the card-back chooser; and the screen
// reader's keys kept out of them.
class Desktop {
  public:
    Desktop(std::filesystem::path exe_dir, RandomSource& random)
        : form1(std::move(exe_dir), random),
          form2(dialog_needs()),
          form3(dialog_needs()),
          form4(dialog_needs(), form1.game()),
          keys(&form1) {
        form1.attach(form2, form3, form4);
        keys.set_on_set_aside([this](QWidget* window) {
            form1.announcer().tell(window != nullptr ? window : &form1, Announcer::Part::Notice,
                                   tx(text_id::kKeyLeftToReader, form1.lang()));
        });
        // The move notice is out of date once a box opens, and a screen
        // reader would find two alerts of the same caption: it closes.
        MessageBoxes::set_on_open([this] { form1.Timer1Timer(); });
    }
    ~Desktop() { MessageBoxes::set_on_open({}); }
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // What start-up leaves until the main window is on the screen: the
    // program icon, the chooser's card backs, then the sounds.
    void finish_start_up() {
        set_program_icon();
        form4.load_backs();
        form1.sounds().load();
        keys.watch_screen_reader();
    }

    // What the dialogs are given by the main window, which keeps it.
    DialogNeeds dialog_needs() {
        TForm1& main = form1;
        return {main,
                main.settings(),
                [&main] { return main.lang(); },
                main.announcer(),
                [&main] { return main.card_file(); },
                [&main] { return main.picture_scale(); }};
    }

    TForm1 form1;
    TForm2 form2;
    TForm3 form3;
    TForm4 form4;
    ScreenReaderKeys keys;
};

}  // namespace tessaro
