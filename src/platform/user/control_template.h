#pragma once

#include <cstdint>

namespace duvo::user {

// The kinds of control a dialog template can hold.
enum class ControlKind : std::uint8_t {
    kText,          // static text; "&" marks a mnemonic, "\n" breaks the line
    kIcon,          // an icon; the text names the icon resource
    kFrame,         // a rectangle drawn around other controls
    kEtchedLine,    // a horizontal or vertical line
    kGroupBox,      // a frame with its title in the text
    kPushButton,    // with kOwnerDrawn it shows the icon its text names
    kCheckBox,      // checks and unchecks itself when clicked
    kRadioButton,   // checks itself and unchecks the other radio buttons of its group when clicked
    kEdit,          // one line of text; `limit` bounds what the user can type
    kListBox,       // a list of items, one selected
    kDropDownList,  // a closed list showing its selected item
    kScrollBar,     // range and position
    kProgressBar,   // a bar filled to its position within its range
};

// Style bits of a control. The default is a visible, enabled control in the system font.
enum ControlStyle : std::uint32_t {
    kHidden = 1u << 0,      // not visible until shown
    kDisabled = 1u << 1,    // greyed until enabled
    kDefault = 1u << 2,     // the default push button: Enter presses it
    kSorted = 1u << 3,      // list items are kept in alphabetical order
    kNotify = 1u << 4,      // the list tells its dialog about double clicks
    kOwnerDrawn = 1u << 5,  // drawn by the program (an icon button)
    kGroup = 1u << 6,       // starts a group: radio buttons and arrow keys stop at the next one
    kTabStop = 1u << 7,     // Tab stops here
    kOemFont = 1u << 8,     // the fixed-pitch OEM font; bytes are shown through code page 437
    kCentered = 1u << 9,    // text centred in its rectangle
    kRightAligned = 1u << 10,
    kVertical = 1u << 11,  // a vertical scroll bar or line
    kReadOnly = 1u << 12,  // an edit box the user cannot change
};

// One control of a dialog template. Positions and sizes are in dialog units: a quarter of the
// average character width across, an eighth of the character height down.
struct ControlTemplate {
    int id;
    ControlKind kind;
    const char* text;
    int x;
    int y;
    int width;
    int height;
    std::uint32_t style = 0;
    int limit = 0;  // edit boxes: the most characters the user can type; 0 for no limit
};

}  // namespace duvo::user
