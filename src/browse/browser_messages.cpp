/*
 * Routes the messages both directory browsers share to the steps each browser supplies. Opening
 * and the kListAgain posted message both list. Sort controls resort, list double clicks go to the
 * browser, and OK stores the sort choice and closes with 1.
 */
#include "browse/browser_messages.h"

#include "browse/sort_controls.h"

namespace duvo::browse {

namespace {
constexpr int kDisplayList = 150;
constexpr int kOk = 101;
}  // namespace

bool BrowserMessage(app::Program& program, user::Dialog& dialog, const user::Message& message,
                    const BrowserSteps& steps) {
    switch (message.kind) {
        case user::MessageKind::kInitDialog:
            steps.list();
            return true;
        case user::MessageKind::kPosted:
            if (message.id != kListAgain) return false;
            steps.list();
            return true;
        case user::MessageKind::kCommand:
            break;
        default:
            return false;
    }
    // Every id from the first sort mode through Reverse, inclusive, resorts, so this test relies
    // on those controls being numbered in one unbroken run.
    if (message.id >= sort_controls::kFirstMode && message.id <= sort_controls::kReverse) {
        steps.resort();
        return true;
    }
    if (message.id == kDisplayList) {
        // Other notifications from the list are still taken as handled, without any step.
        if (message.notification == user::Notification::kDoubleClicked) steps.doubleClicked();
        return true;
    }
    if (message.id != kOk) return false;
    // The sort choice is stored from the dialog's controls before End, while they still exist.
    KeepSortChoice(program, dialog, steps.sortMode, steps.sortReverse);
    dialog.End(1);
    return true;
}

}  // namespace duvo::browse
