/*
 * Shows a file's bytes in a modal dialog, one page at a time: as offset, binary and character
 * columns in Hex or Decimal, or as laid-out text in Text only. ShowFile runs the dialog through
 * DO_DISP, which sends the opening message to Initialise, scroll-bar messages to Scroll and button
 * commands to Command. Initialise opens the file read-only through the machine's DOS and takes its
 * size by seeking to the end. Every move goes through Move, which gets the new offset from
 * MovedOffset and redraws with ShowPage; ShowPage reads, fills the texts, then places the thumb
 * and enables the move buttons. The view mode (low nibble) and character set (high nibble) live in
 * program.settings.fileDisplayMode and are written to the settings file on OK.
 */
#include "browse/file_viewer.h"

#include <array>
#include <cstdio>
#include <vector>

#include "browse/viewer_page.h"
#include "platform/kernel/ansi_to_oem.h"

namespace duvo::browse {

namespace {

namespace fv = file_viewer;
using enum user::ControlKind;
using user::ControlTemplate;

// The scroll bar runs from 0 to this value; the thumb sits at offset * 1000 / size, so offset 5000
// of a 20000-byte file puts it at 250.
constexpr int kThumbRange = 1000;
constexpr int kTextLineAsked = 14;  // the fifteenth line of the text box starts the next text page
// ORed into the flags of the four page text controls below.
constexpr std::uint32_t kMono = user::kOemFont;

// Each entry gives the control id, kind, text, position, size and optional flags; the headings and
// frame lines use bare ids that only kColumnControls refers to again, and the text box starts
// hidden until ShowModeControls shows it for Text only.
constexpr ControlTemplate kControls[] = {
    {fv::kPath, kText, "Filename", 8, 6, 264, 9},                                            // the path
    {fv::kStatus, kText, "", 8, 17, 264, 9, user::kCentered},                                // the status
    {144, kText, "File offset", 8, 29, 40, 9},                                               // headings
    {145, kText, "Binary data", 56, 29, 120, 9},                                             //
    {146, kText, "Character data", 196, 29, 60, 9},                                          //
    {135, kEtchedLine, "", 8, 39, 252, 1},                                                   // frame
    {505, kEtchedLine, "", 52, 39, 1, 136, user::kVertical},                                 //
    {142, kEtchedLine, "", 192, 39, 1, 136, user::kVertical},                                //
    {143, kEtchedLine, "", 8, 175, 252, 1},                                                  //
    {fv::kOffsets, kText, "offset", 8, 41, 42, 132, kMono},                                  // columns
    {fv::kBinary, kText, "", 56, 41, 134, 132, kMono},                                       //
    {fv::kCharacters, kText, "", 196, 41, 60, 132, kMono},                                   //
    {fv::kText, kText, "", 8, 41, 256, 132, kMono | user::kHidden},                          // Text only
    {fv::kScrollBar, kScrollBar, "", 262, 39, 10, 136, user::kVertical},                     // by line
    {fv::kPageUp, kPushButton, "<<", 8, 180, 30, 14, user::kTabStop},                        // moves
    {fv::kPageDown, kPushButton, ">>", 42, 180, 30, 14, user::kTabStop},                     //
    {fv::kStart, kPushButton, "Start", 76, 180, 34, 14, user::kTabStop},                     //
    {fv::kEnd, kPushButton, "End", 114, 180, 34, 14, user::kTabStop},                        //
    {fv::kHex, kRadioButton, "Hex", 8, 200, 36, 10, user::kGroup | user::kTabStop},          // modes
    {fv::kDecimal, kRadioButton, "Decimal", 46, 200, 44, 10},                                //
    {fv::kTextOnly, kRadioButton, "Text only", 92, 200, 48, 10},                             //
    {fv::kAnsi, kRadioButton, "ANSI", 150, 200, 32, 10, user::kGroup | user::kTabStop},      // characters
    {fv::kIbm, kRadioButton, "IBM", 184, 200, 32, 10},                                       //
    {fv::kOk, kPushButton, "&OK", 222, 196, 50, 14, user::kDefault | user::kTabStop},        // close
};

// What Hex and Decimal show, hidden in Text only.
constexpr std::array<int, 12> kColumnControls = {144, 145, 146, 135, 505, 142, 143, fv::kOffsets,
                                                  fv::kBinary, fv::kCharacters, fv::kPageUp, fv::kScrollBar};
// Disabled together when the file cannot be opened, and enabled together in Initialise only when
// the file is longer than one page.
constexpr std::array<int, 4> kMoveButtons = {fv::kEnd, fv::kStart, fv::kPageDown, fv::kPageUp};

// A reference into the program settings, so every write here changes the setting that OK later
// saves.
int& DisplayMode(app::Program& program) {
    return program.settings.fileDisplayMode;
}
// The low four bits hold the view mode: kViewHex, kViewDecimal or kViewText.
int Mode(app::Program& program) {
    return DisplayMode(program) & 0x0F;
}
// Replaces the view mode while keeping the character-set nibble.
void SetModeBits(app::Program& program, int mode) {
    DisplayMode(program) = (DisplayMode(program) & 0xF0) | mode;
}
// IBM only when the high nibble is exactly 1; any other high value shows ANSI.
bool Ibm(app::Program& program) {
    return (DisplayMode(program) >> 4) == 1;
}

// Both numbers are always passed to snprintf, and the format uses as many as it names; text longer
// than 63 characters is cut.
void ShowStatus(user::Dialog& dialog, const char* format, unsigned long a, unsigned long b = 0) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    dialog.SetText(fv::kStatus, text);
}

// A size of 4096 shows as "1000 (hex) bytes in file" in Hex and as "4096 bytes in file" otherwise,
// each number right-aligned in nine places.
void ShowSizeStatus(app::Program& program, user::Dialog& dialog, const FileViewerState& state) {
    ShowStatus(dialog, Mode(program) == kViewHex ? "%9lx (hex) bytes in file" : "%9lu bytes in file", state.size);
}

void BlankColumns(user::Dialog& dialog) {
    for (int id : {fv::kOffsets, fv::kBinary, fv::kCharacters}) dialog.SetText(id, "");
}

// The controls of the mode: the text box, or the columns with their frame, "<<" and the scroll bar.
void ShowModeControls(app::Program& program, user::Dialog& dialog, const FileViewerState& state) {
    const bool text = Mode(program) == kViewText;
    for (int id : kColumnControls) dialog.ShowControl(id, !text);
    dialog.ShowControl(fv::kText, text);
    // kColumnControls includes the scroll bar, so this line must come after the loop: it hides the
    // bar again when the file fits in one column page and there is nothing to scroll.
    dialog.ShowControl(fv::kScrollBar, !text && state.size > kViewPage);
}

// The bytes at the offset; false when they cannot be read.
bool ReadAt(app::Program& program, const FileViewerState& state, std::uint32_t count, std::vector<std::uint8_t>& bytes) {
    dos::Dos& dos = program.machine->dos();
    std::uint32_t position = 0;
    std::uint32_t done = 0;
    // The vector is sized to count before the read; done is what Read reports, and the vector is
    // then cut to it, so a page near the end of the file carries fewer bytes than asked.
    bytes.assign(count, 0);
    // Each read seeks from the start to state.offset, so the handle's position after any earlier
    // read does not matter.
    if (dos.Seek(state.handle, static_cast<std::int32_t>(state.offset), dos::SeekOrigin::kStart, position) !=
            dos::kDosOk ||
        dos.Read(state.handle, bytes, done) != dos::kDosOk)
        return false;
    bytes.resize(done);
    return true;
}

// The page's own texts from the bytes at the offset; false when they cannot be read.
bool ShowPageTexts(app::Program& program, user::Dialog& dialog, FileViewerState& state) {
    const bool text = Mode(program) == kViewText;
    std::vector<std::uint8_t> bytes;
    // Column pages always ask for kViewPage bytes; a text page asks for kTextPage, or the whole
    // file when it is smaller.
    const std::uint32_t count = !text ? kViewPage : state.size > kTextPage ? kTextPage : state.size;
    if (!ReadAt(program, state, count, bytes)) return false;
    // A page that reads again after one that did not shows the size again.
    if (dialog.Text(fv::kStatus) == kReadErrorStatus) ShowSizeStatus(program, dialog, state);
    if (!text) {
        // Builds the three column texts from the bytes read and their starting offset, in decimal
        // or hex and in the chosen character set.
        const ViewColumns columns = PageColumns(bytes, state.offset, Mode(program) == kViewDecimal, Ibm(program));
        dialog.SetText(fv::kOffsets, columns.offsets);
        dialog.SetText(fv::kBinary, columns.binary);
        dialog.SetText(fv::kCharacters, columns.characters);
        return true;
    }
    // Text only always shows the decimal size here; ChangeMode then replaces it with a percentage
    // when the user switches into this mode.
    ShowStatus(dialog, "%9lu bytes in file", state.size);
    std::string shown(bytes.begin(), bytes.end());
    // The OEM conversion comes before the cut at the first zero byte, so the cut works on the
    // converted text.
    if (Ibm(program)) kernel::AnsiToOem(shown);
    shown = shown.substr(0, shown.find('\0'));  // the text ends at the first zero byte
    dialog.SetText(fv::kText, LaidOutText(shown));
    // Kept for the next ">>" in Text only, which Command sends as kTextPageDown with this start.
    state.lineStart = TextLineStart(shown, kTextLineAsked);
    return true;
}

void ShowPage(app::Program& program, user::Dialog& dialog, FileViewerState& state) {
    if (!ShowPageTexts(program, dialog, state)) {
        // The moves stay, so that the user can go back to pages that read.
        BlankColumns(dialog);
        dialog.SetText(fv::kText, "");
        // -1 marks that no text page was laid out, so no line start is known.
        state.lineStart = -1;
        dialog.SetText(fv::kStatus, kReadErrorStatus);
    }
    // Focus, thumb and buttons are set after a page that reads and after one that does not alike.
    dialog.SetFocus(fv::kOk);
    if (state.size > kViewPage) {
        // The product is taken in 64 bits because offset times 1000 overflows 32 bits for large
        // files; offset 3,000,000 of 4,000,000 bytes gives 750.
        dialog.SetPosition(fv::kScrollBar,
                           static_cast<int>(std::uint64_t{state.offset} * kThumbRange / state.size));
    }
    // "<<" needs a whole page behind the offset; Start needs only a nonzero offset.
    dialog.Enable(fv::kPageUp, state.offset >= kViewPage);
    dialog.Enable(fv::kStart, state.offset > 0);
    // The size test comes first so that size - kViewPage cannot wrap below zero for a file shorter
    // than a page.
    const bool further = state.size > kViewPage && state.offset < state.size - kViewPage;
    dialog.Enable(fv::kPageDown, further);
    dialog.Enable(fv::kEnd, further);
}

void Initialise(app::Program& program, user::Dialog& dialog, FileViewerState& state) {
    dialog.SetText(fv::kPath, state.path);
    // A stored mode that names none of the three shows Hex.
    SetModeBits(program, ViewMode(DisplayMode(program)));
    // Checks exactly one button of the Hex to Text only group, matching the mode just stored.
    dialog.CheckRadio(fv::kHex, fv::kTextOnly, Mode(program) == kViewHex ? fv::kHex
                                               : Mode(program) == kViewDecimal ? fv::kDecimal
                                                                               : fv::kTextOnly);
    dialog.CheckRadio(fv::kAnsi, fv::kIbm, Ibm(program) ? fv::kIbm : fv::kAnsi);
    // Shown once here with size still 0, so the scroll bar stays hidden even when the file cannot
    // be opened.
    ShowModeControls(program, dialog, state);
    dos::Dos& dos = program.machine->dos();
    // The file is opened for reading only; state.open decides whether Move, ChangeMode, OK and
    // ShowFile touch the handle.
    state.open = dos.Open(state.path, dos::fat::OpenAccess::kRead, state.handle) == dos::kDosOk;
    if (!state.open) {
        BlankColumns(dialog);
        dialog.ShowControl(fv::kScrollBar, false);
        dialog.SetText(fv::kStatus, kReadErrorStatus);
        for (int id : kMoveButtons) dialog.Enable(id, false);
        return;
    }
    // Seeking to the end yields the size; a failed seek counts as an empty file and takes the
    // empty branch below.
    if (dos.Seek(state.handle, 0, dos::SeekOrigin::kEnd, state.size) != dos::kDosOk) state.size = 0;
    ShowSizeStatus(program, dialog, state);
    dialog.SetRange(fv::kScrollBar, 0, kThumbRange);
    // A file of at most one page gets no move buttons at all.
    for (int id : kMoveButtons) dialog.Enable(id, state.size > kViewPage);
    if (state.size == 0) {
        BlankColumns(dialog);
        dialog.ShowControl(fv::kScrollBar, false);
        dialog.SetText(fv::kStatus, "[file is empty (0 bytes) or error opening file]");
        return;
    }
    // Called again now that the size is known, so the scroll bar appears for files longer than one
    // page.
    ShowModeControls(program, dialog, state);
    ShowPage(program, dialog, state);
}

// thumb is used only by kThumb moves; moves on an unopened or empty file change nothing.
void Move(app::Program& program, user::Dialog& dialog, FileViewerState& state, ViewMove move, int thumb = 0) {
    if (!state.open || state.size == 0) return;
    state.offset = MovedOffset(move, state.offset, state.size, state.lineStart, thumb);
    ShowPage(program, dialog, state);
}

void ChangeMode(app::Program& program, user::Dialog& dialog, FileViewerState& state, int mode) {
    // The mode bits are stored before the controls are switched and the page redrawn, since both
    // read the mode from the settings.
    SetModeBits(program, mode);
    ShowModeControls(program, dialog, state);
    if (!state.open || state.size == 0) return;
    ShowPage(program, dialog, state);
    if (mode == kViewText) {
        // The position as a percentage, in 64 bits: offset 2560 of 10240 bytes shows "25% of 10240
        // bytes in file".
        ShowStatus(dialog, "%lu%% of %lu bytes in file",
                   static_cast<unsigned long>(std::uint64_t{state.offset} * 100 / state.size), state.size);
    } else {
        ShowSizeStatus(program, dialog, state);
    }
}

void ChangeCharacterSet(app::Program& program, user::Dialog& dialog, FileViewerState& state, bool ibm) {
    // Rebuilds the whole setting: kViewIbm or 0 for the character set, ORed with the current view
    // mode.
    DisplayMode(program) = (ibm ? kViewIbm : 0) | Mode(program);
    if (state.open && state.size > 0) ShowPage(program, dialog, state);
}

bool Scroll(app::Program& program, user::Dialog& dialog, FileViewerState& state, const user::Message& message) {
    // Every message from the scroll bar counts as handled, kBottom included, though kBottom moves
    // nothing.
    if (message.id != fv::kScrollBar) return false;
    switch (message.scroll) {
        case user::ScrollAction::kTop:
            Move(program, dialog, state, ViewMove::kStart);
            break;
        case user::ScrollAction::kPageUp:
            Move(program, dialog, state, ViewMove::kPageUp);
            break;
        case user::ScrollAction::kPageDown:
            Move(program, dialog, state, ViewMove::kPageDown);
            break;
        case user::ScrollAction::kLineUp:
            Move(program, dialog, state, ViewMove::kLineUp);
            break;
        case user::ScrollAction::kLineDown:
            Move(program, dialog, state, ViewMove::kLineDown);
            break;
        case user::ScrollAction::kThumbPosition:
            Move(program, dialog, state, ViewMove::kThumb, message.value);
            break;
        case user::ScrollAction::kBottom:
            break;
    }
    return true;
}

bool Command(app::Program& program, user::Dialog& dialog, FileViewerState& state, int id) {
    switch (id) {
        case fv::kStart:
            Move(program, dialog, state, ViewMove::kStart);
            return true;
        case fv::kPageUp:
            Move(program, dialog, state, ViewMove::kPageUp);
            return true;
        case fv::kPageDown:
            // In Text only, ">>" moves by the text actually shown, using the line start kept by
            // ShowPageTexts, not by a fixed page.
            Move(program, dialog, state, Mode(program) == kViewText ? ViewMove::kTextPageDown : ViewMove::kPageDown);
            return true;
        case fv::kEnd:
            Move(program, dialog, state, ViewMove::kEnd);
            return true;
        case fv::kHex:
            ChangeMode(program, dialog, state, kViewHex);
            return true;
        case fv::kDecimal:
            ChangeMode(program, dialog, state, kViewDecimal);
            return true;
        case fv::kTextOnly:
            ChangeMode(program, dialog, state, kViewText);
            return true;
        case fv::kAnsi:
        case fv::kIbm:
            ChangeCharacterSet(program, dialog, state, id == fv::kIbm);
            return true;
        case fv::kOk:
            // open is cleared so that ShowFile does not close the handle a second time.
            if (state.open) program.machine->dos().Close(state.handle);
            state.open = false;
            // Only the fileDisplayMode field is written, and only when a settings file exists.
            if (program.settingsFile) program.settingsFile->Write(program.settings, &app::Settings::fileDisplayMode);
            dialog.End(1);
            return true;
        default:
            return false;
    }
}

}  // namespace

// Name, caption, position, size, style flags and the control table.
const user::DialogTemplate kFileViewerTemplate = {
    "DISPLAY", "View File Contents", 30, 16, 280, 216, user::kVisibleDialog | user::kModalFrame, nullptr, kControls};

// Returns whether the message was handled; messages of any other kind are left to the caller.
bool DO_DISP(app::Program& program, FileViewerState& state, user::Dialog& dialog, const user::Message& message) {
    switch (message.kind) {
        case user::MessageKind::kInitDialog:
            Initialise(program, dialog, state);
            return true;
        case user::MessageKind::kScroll:
            return Scroll(program, dialog, state, message);
        case user::MessageKind::kCommand:
            return Command(program, dialog, state, message.id);
        default:
            return false;
    }
}

void ShowFile(app::Program& program, const std::string& path, user::Window* owner) {
    // Without a machine there is no DOS to read through, so no dialog opens.
    if (!program.machine) return;
    // The state lives on this frame, and the dialog procedure reaches it by reference through the
    // lambda.
    FileViewerState state(path);
    program.driver.RunModal(
        kFileViewerTemplate,
        [&program, &state](user::Dialog& dialog, const user::Message& message) {
            return DO_DISP(program, state, dialog, message);
        },
        owner);
    // A viewer that ended without OK leaves nothing open.
    if (state.open) program.machine->dos().Close(state.handle);
}

}  // namespace duvo::browse
