#pragma once

#include "platform/user/dialog_template.h"
#include "platform/user/menu_template.h"

namespace duvo::gui::test {

// A dialog with a control of every kind and every style, for what no template of the program shows.
namespace every_kind {
inline constexpr int kLabel = 10;       // "&Name:" before the edit box
inline constexpr int kName = 11;        // edit box, at most 11 characters
inline constexpr int kBytes = 12;       // OEM text
inline constexpr int kDisk = 13;        // icon
inline constexpr int kGroup = 14;       // group box
inline constexpr int kFirstRadio = 15;  // 15, 16, 17: one group
inline constexpr int kLastRadio = 17;
inline constexpr int kOtherRadio = 18;  // a group of its own
inline constexpr int kCheck = 19;
inline constexpr int kFiles = 20;   // list box, sorted, notifying
inline constexpr int kKinds = 21;   // drop-down list
inline constexpr int kScroll = 22;  // vertical scroll bar
inline constexpr int kProgress = 23;
inline constexpr int kFrame = 24;
inline constexpr int kLine = 25;
inline constexpr int kHiddenText = 26;
inline constexpr int kDisabledButton = 27;
inline constexpr int kIconButton = 28;  // owner-drawn
inline constexpr int kReadOnly = 29;
inline constexpr int kUnnamed = -1;  // two statics
inline constexpr int kMenuCommand = 40;
}  // namespace every_kind

extern const user::DialogTemplate kEveryKindTemplate;  // "EVERY", with the menu "EVERY_MENU"
extern const user::MenuTemplate kEveryKindMenu;

// A prompt like the insert-disk box: OK (default) and Cancel, and a text.
extern const user::DialogTemplate kPromptTemplate;  // "PROMPT"

}  // namespace duvo::gui::test
