/*
 * Defines the control, menu and dialog templates that the GUI tests build windows from. kEveryKind
 * puts one control of each kind, with many style flags, into a single dialog. kPrompt is a small
 * box with a text, an icon, a default OK button and a Cancel button. kEveryKindTemplate names its
 * menu by the string "EVERY_MENU", which is also the name kEveryKindMenu carries, so only that
 * string ties the dialog to the menu. The control and menu arrays are in an anonymous namespace
 * and are reached only through the three exported templates.
 */
#include "test_templates.h"

#include "platform/user/message.h"

namespace duvo::gui::test {

namespace {

using user::ControlKind;
using namespace every_kind;

// Each entry is id, kind, text, x, y, width, height, then optional style flags. The name edit box
// alone adds 11 as a further field. kFirstRadio carries kGroup, so it opens the group of ids 15 to
// 17. kOtherRadio's own kGroup ends that group and starts a new one. Id 16 is a bare literal
// because it has no named constant.
constexpr user::ControlTemplate kEveryKind[] = {
    {kLabel, ControlKind::kText, "&Name:", 8, 8, 30, 10},
    {kName, ControlKind::kEdit, "", 40, 6, 70, 12, user::kTabStop, 11},
    {kBytes, ControlKind::kText, "\x01\xb0\xdb", 120, 8, 40, 10, user::kOemFont},
    {kDisk, ControlKind::kIcon, "DISK3H_ICON", 170, 4, 20, 20},
    {kGroup, ControlKind::kGroupBox, " Choices ", 4, 28, 100, 62},
    {kFirstRadio, ControlKind::kRadioButton, "&One", 10, 40, 60, 10, user::kGroup | user::kTabStop},
    {16, ControlKind::kRadioButton, "T&wo", 10, 52, 60, 10},
    {kLastRadio, ControlKind::kRadioButton, "Th&ree", 10, 64, 60, 10},
    {kOtherRadio, ControlKind::kRadioButton, "Alone", 10, 76, 60, 10, user::kGroup},
    {kCheck, ControlKind::kCheckBox, "&Check", 110, 30, 60, 10, user::kTabStop},
    {kFiles, ControlKind::kListBox, "", 110, 44, 70, 46, user::kSorted | user::kNotify | user::kTabStop},
    {kKinds, ControlKind::kDropDownList, "", 186, 30, 60, 60, user::kTabStop},
    {kScroll, ControlKind::kScrollBar, "", 250, 4, 10, 86, user::kVertical},
    {kProgress, ControlKind::kProgressBar, "", 4, 96, 180, 8},
    {kFrame, ControlKind::kFrame, "", 186, 46, 60, 30},
    {kLine, ControlKind::kEtchedLine, "", 4, 108, 256, 1},
    {kHiddenText, ControlKind::kText, "Hidden", 190, 50, 50, 10, user::kHidden | user::kCentered},
    {kDisabledButton, ControlKind::kPushButton, "Disabled", 190, 80, 50, 14, user::kDisabled},
    {kIconButton, ControlKind::kPushButton, "DUV4_ICON", 4, 112, 24, 24, user::kOwnerDrawn},
    {kReadOnly, ControlKind::kEdit, "fixed", 40, 116, 60, 12, user::kReadOnly | user::kRightAligned},
    {kUnnamed, ControlKind::kText, "One", 104, 118, 20, 8},  // statics that share an id
    {kUnnamed, ControlKind::kText, "Two", 126, 118, 20, 8},
    {user::kIdOk, ControlKind::kPushButton, "&OK", 150, 116, 50, 14, user::kDefault | user::kTabStop},
    {user::kIdCancel, ControlKind::kPushButton, "Cancel", 206, 116, 50, 14, user::kTabStop},
};

// The entry with empty text and command 0 lies between the two commands of the File items.
// "&Other" takes 41, the number just after kMenuCommand's 40.
constexpr user::MenuEntry kFileItems[] = {{"&Command", kMenuCommand}, {"", 0}, {"&Other", 41}};
// "&File" has command 0 and opens kFileItems. The Help entry carries command 42, and its text
// starts with a backspace character.
constexpr user::MenuEntry kMenuEntries[] = {{"&File", 0, kFileItems}, {"\b&Help", 42}};

// These ids are plain literals, unlike the named ids of kEveryKind. Only the OK button has
// kDefault.
constexpr user::ControlTemplate kPrompt[] = {
    {126, ControlKind::kText, "Insert a disk into drive A:", 40, 10, 120, 20},
    {599, ControlKind::kIcon, "UNK_ICON", 8, 8, 20, 20},
    {101, ControlKind::kPushButton, "&OK", 40, 36, 50, 14, user::kDefault | user::kTabStop},
    {102, ControlKind::kPushButton, "&Cancel", 100, 36, 50, 14, user::kTabStop},
};

}  // namespace

const user::MenuTemplate kEveryKindMenu = {"EVERY_MENU", kMenuEntries};

// The dialog is placed at 10,10 and is 264 by 140. It must hold every control of kEveryKind. The
// lowest control is the icon button, which ends at y 136 (112 + 24). The widest reach is x 260,
// from the scroll bar (250 + 10) and the etched line (4 + 256).
const user::DialogTemplate kEveryKindTemplate = {
    "EVERY",
    "Every kind",
    10,
    10,
    264,
    140,
    user::kVisibleDialog | user::kSystemMenu | user::kMinimizeBox,
    "EVERY_MENU",
    kEveryKind};

// This dialog has no menu, and it uses kModalFrame in place of the system menu and minimize box.
// Its buttons end at x 150 and y 50, so they fit inside 170 by 56.
const user::DialogTemplate kPromptTemplate = {
    "PROMPT", "DUVODisk", 20, 20, 170, 56, user::kVisibleDialog | user::kModalFrame, nullptr, kPrompt};

}  // namespace duvo::gui::test
