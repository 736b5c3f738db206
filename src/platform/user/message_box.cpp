/*
 * Names message-box icons and buttons as transcript lines write them, and tells which buttons each
 * button set puts on a box; the script driver uses Offers both to check a scripted answer and to
 * pick a fallback button.
 */
#include "platform/user/message_box.h"

namespace duvo::user {

// kNone, and any value outside the enumerators, leaves the switch and reads "no icon".
const char* MessageBoxIconName(MessageBoxIcon icon) {
    switch (icon) {
        case MessageBoxIcon::kError:
            return "error";
        case MessageBoxIcon::kWarning:
            return "warning";
        case MessageBoxIcon::kInformation:
            return "information";
        case MessageBoxIcon::kQuestion:
            return "question";
        case MessageBoxIcon::kNone:
            break;
    }
    return "no icon";
}

// kNone, and any value outside the enumerators, leaves the switch and reads "none".
const char* MessageBoxButtonName(MessageBoxButton button) {
    switch (button) {
        case MessageBoxButton::kOk:
            return "OK";
        case MessageBoxButton::kCancel:
            return "Cancel";
        case MessageBoxButton::kRetry:
            return "Retry";
        case MessageBoxButton::kYes:
            return "Yes";
        case MessageBoxButton::kNo:
            return "No";
        case MessageBoxButton::kNone:
            break;
    }
    return "none";
}

// Tests whether the button belongs to the set: for kYesNoCancel, kYes, kNo and kCancel give true,
// while kOk and kRetry give false. kNone is in no set, and a set value outside the enumerators
// reaches the false at the end.
bool Offers(MessageBoxButtons buttons, MessageBoxButton button) {
    switch (buttons) {
        case MessageBoxButtons::kOk:
            return button == MessageBoxButton::kOk;
        case MessageBoxButtons::kOkCancel:
            return button == MessageBoxButton::kOk || button == MessageBoxButton::kCancel;
        case MessageBoxButtons::kYesNo:
            return button == MessageBoxButton::kYes || button == MessageBoxButton::kNo;
        case MessageBoxButtons::kYesNoCancel:
            return button == MessageBoxButton::kYes || button == MessageBoxButton::kNo ||
                   button == MessageBoxButton::kCancel;
        case MessageBoxButtons::kRetryCancel:
            return button == MessageBoxButton::kRetry || button == MessageBoxButton::kCancel;
    }
    return false;
}

}  // namespace duvo::user
