#pragma once

#include <functional>

#include "app/program.h"
#include "platform/user/dialog.h"

namespace duvo::browse {

// The posted message after which a browser lists its directory or folder again.
inline constexpr int kListAgain = 1;

// What one directory browser does where both browsers answer the same messages.
struct BrowserSteps {
    std::function<void()> list;           // on opening, and on kListAgain
    std::function<void()> resort;         // a sort button or Reverse
    std::function<void()> doubleClicked;  // a double click on a line of the list
    int app::Settings::*sortMode;         // what OK keeps
    int app::Settings::*sortReverse;
};

// The part of DO_DIR and DO_MACDIR they share: list, resort, double clicks on the list (150) and OK
// (101), which keeps the sort choice and ends the dialog. False for a message neither browser takes.
bool BrowserMessage(app::Program& program, user::Dialog& dialog, const user::Message& message,
                    const BrowserSteps& steps);

}  // namespace duvo::browse
