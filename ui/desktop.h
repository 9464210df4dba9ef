#pragma once

#include "ui/tform1.h"
#include "ui/tform2.h"
#include "ui/tform3.h"
#include "ui/tform4.h"

namespace tessaro {

// The four windows of the program, created in start-up order and kept for
// the whole run: the main window (with its creation handler), the partner
// dialog, the move notice and the card-back chooser.
class Desktop {
  public:
    Desktop(std::filesystem::path exe_dir, RandomSource& random)
        : form1(std::move(exe_dir), random), form2(form1), form3(form1), form4(form1) {
        form1.attach(form2, form3, form4);
    }

    TForm1 form1;
    TForm2 form2;
    TForm3 form3;
    TForm4 form4;
};

}  // namespace tessaro
