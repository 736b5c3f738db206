/*
 * Shows a floppy's current DOS directory in the modal DIR dialog. ShowDosDirectory makes a
 * DosDirectoryState for the drive, and DO_DIR passes messages to BrowserMessage with Initialise,
 * Resort and DoubleClicked as the steps. Initialise reads the directory through the machine's DOS,
 * keeping bracketed directory names and file records in the state, and Resort turns them into the
 * display list. program.dialogReinitFlag decides whether the one-time part runs. Openers and
 * double clicks clear it, and a change of directory sets it, so the relisting skips free space,
 * capacity and recognition.
 */
#include "browse/dos_directory_browser.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "browse/directory_lines.h"
#include "browse/file_viewer.h"
#include "browse/browser_messages.h"
#include "browse/sort_controls.h"
#include "app/recognise_disk.h"
#include "disk_formats/boot_sector_layout.h"
#include "platform/base/byte_order.h"
#include "platform/dos/api/dos_attributes.h"
#include "recognition/format_thousands.h"

namespace duvo::browse {

namespace {

namespace dd = dos_directory;
using enum user::ControlKind;
using user::ControlTemplate;

// With an unknown drive, the free space shows as 0.
constexpr std::uint16_t kInvalidDrive = 0xFFFF;  // function 36h's answer for a drive it does not know
// A DOS directory holds at most 65536 entries; a damaged one is not listed further.
constexpr int kMostEntries = 65536;
// Hidden, system and directory entries are asked for so that they appear too; plain files match
// either way.
constexpr std::uint8_t kSearchAttributes =
    dos::kAttributeHidden | dos::kAttributeSystem | dos::kAttributeDirectory;

constexpr ControlTemplate kControls[] = {
    {dd::kCapacity, kText, "Disk was previously formatted:", 8, 6, 220, 9},                  // capacity
    {dd::kVolumeLine, kText, "Volume label =", 8, 16, 220, 9},                               // label line
    {dd::kCounts, kText, "files found", 8, 26, 220, 9},                                      // counts
    {dd::kBytes, kText, "Bytes used, bytes free", 8, 36, 220, 9},                            // bytes
    {dd::kDisplayList, kListBox, "", 8, 48, 176, 120, user::kNotify | user::kOemFont | user::kTabStop},
    {dd::kSortByName, kRadioButton, "Filename", 192, 52, 60, 10, user::kGroup | user::kTabStop},  // sort
    {156, kRadioButton, "Extension", 192, 64, 60, 10},                                       // modes
    {157, kRadioButton, "File size", 192, 76, 60, 10},                                       //
    {dd::kSortByDate, kRadioButton, "File date", 192, 88, 60, 10},                           //
    {dd::kReverse, kCheckBox, "Reverse", 192, 104, 60, 10, user::kGroup | user::kTabStop},   // descending
    {dd::kOk, kPushButton, "&OK", 196, 150, 50, 14, user::kDefault | user::kTabStop},        // close
    {120, kText, "Double click entry to change directory or view file.", 8, 172, 240, 9},    // hint
};

// GetCurrentDirectory takes the drive counted from 0, so 'A' gives 0. The path starts "A:\" and is
// cut to 80 characters.
std::string CurrentDirectory(app::Program& program, const DosDirectoryState& state) {
    std::string below;
    program.machine->dos().GetCurrentDirectory(state.letter - 'A', below);
    std::string path = std::string(1, state.letter) + ":\\" + below;
    if (path.size() > 80) path.resize(80);
    return path;
}

// The one-time part: free space, sort controls, capacity and the volume line.
void FirstInitialisation(app::Program& program, user::Dialog& dialog, DosDirectoryState& state) {
    engine::HostBridge& bridge = program.machine->hostBridge();
    // RefreshDosView leaves its answer in the bridge frame's registers, which are read next.
    bridge.RefreshDosView(state.drive, [&program](int event) { program.LogEvent(event); });
    const bios::Registers space = bridge.frame().registers();
    // This uses the well-known function 36h answer: AX sectors per cluster, BX free clusters, CX
    // bytes per sector. For example, AX 1, BX 2847 and CX 512 give 1,457,664 bytes.
    state.freeBytes = space.ax == kInvalidDrive ? 0 : std::uint32_t{space.bx} * space.ax * space.cx;
    ShowSortChoice(dialog, program.settings.directorySortMode, program.settings.directorySortRev);
    // The boot sector's total sector count is halved to give k bytes, so 2880 sectors show as
    // 1440.
    const unsigned sectors = base::LoadLe16(program.recognition.bootSector, disk_formats::kBpbTotalSectors);
    char capacity[48];
    std::snprintf(capacity, sizeof capacity, "Disk is formatted as %u k bytes", sectors / 2);
    dialog.SetText(dd::kCapacity, capacity);
    recognition::RecognitionOptions options;
    options.detectNonDos = program.settings.detectNonDos != 0;
    // RecogniseDisk receives a local copy of the setting, not the setting itself.
    int sectorSize = program.settings.sectorSize;
    app::RecogniseDisk(program, state.drive, options, sectorSize);
    // The volume line is read only after recognition has refreshed program.recognition.
    dialog.SetText(dd::kVolumeLine, program.recognition.volumeLine);
}

// A plain file as the search found it.
struct ListedFile {
    std::string name;  // "NAME.EXT"
    dos::FoundEntry entry;
};

// The subdirectories and the plain files of the current directory, each in the lists' order.
void ReadDirectory(dos::Dos& dos, DosDirectoryState& state, std::vector<ListedFile>& files) {
    dos::FindData found;
    // A drive letter without a path searches that drive's current directory.
    const std::string pattern = std::string(1, state.letter) + ":*.*";
    int entries = 0;
    // The loop ends at the first search error or after kMostEntries entries, counting skipped
    // entries too.
    for (dos::DosError error = dos.FindFirst(pattern, kSearchAttributes, found);
         error == dos::kDosOk && entries < kMostEntries; error = dos.FindNext(found), ++entries) {
        const std::string name = found.Name();
        if (found.found.attributes & dos::kAttributeVolumeLabel) continue;
        if (found.found.attributes & dos::kAttributeDirectory) {
            // "." is dropped while ".." stays, as "[..]", which a double click uses to go up.
            if (name != ".") AddSorted(state.directories, "[" + name + "]");
        } else {
            files.push_back({name, found.found});
        }
    }
    // stable_sort keeps search order among names ListLess finds equal.
    std::stable_sort(files.begin(), files.end(),
                     [](const ListedFile& a, const ListedFile& b) { return ListLess(a.name, b.name); });
}

// A file's size and date as reading it gives them. One that cannot be opened keeps what its
// directory entry says.
void ReadFileFacts(dos::Dos& dos, const std::string& path, std::uint32_t& size, dos::DosTimestamp& stamp) {
    dos::DosHandle handle = 0;
    if (dos.Open(path, dos::fat::OpenAccess::kRead, handle) != dos::kDosOk) return;
    dos::DosTimestamp written;
    if (dos.GetTimestamp(handle, written) == dos::kDosOk) stamp = written;
    std::uint32_t end = 0;
    // The size comes from seeking to the file's end.
    if (dos.Seek(handle, 0, dos::SeekOrigin::kEnd, end) == dos::kDosOk) size = end;
    dos.Close(handle);
}

void Resort(app::Program& program, user::Dialog& dialog, const DosDirectoryState& state);

void Initialise(app::Program& program, user::Dialog& dialog, DosDirectoryState& state) {
    // This is skipped when relisting after a directory change, so free space, capacity and
    // recognition are not redone.
    if (!program.dialogReinitFlag) FirstInitialisation(program, dialog, state);
    dos::Dos& dos = program.machine->dos();
    // Both lists are emptied so that a relisting replaces what was there instead of adding to it.
    state.directories.clear();
    state.records.clear();
    std::vector<ListedFile> files;
    ReadDirectory(dos, state, files);

    char counts[128];
    std::snprintf(counts, sizeof counts, "%d files, %d dirs found in %s", static_cast<int>(files.size()),
                  static_cast<int>(state.directories.size()), CurrentDirectory(program, state).c_str());
    dialog.SetText(dd::kCounts, counts);

    std::uint32_t used = 0;
    for (const ListedFile& file : files) {
        std::uint32_t size = file.entry.size;
        dos::DosTimestamp stamp = file.entry.written;
        // "A:NAME.EXT" names the file relative to the drive's current directory.
        ReadFileFacts(dos, std::string(1, state.letter) + ":" + file.name, size, stamp);
        used += size;
        AddSorted(state.records, DosFileRecord(file.name, size, stamp));
    }
    dialog.SetText(dd::kBytes, recognition::FormatThousands(used) + " bytes used; " +
                                   recognition::FormatThousands(state.freeBytes) + " free");
    Resort(program, dialog, state);
}

void Resort(app::Program&, user::Dialog& dialog, const DosDirectoryState& state) {
    std::vector<std::string> sortList;
    const int mode = CheckedSortMode(dialog);
    // The sort list is rebuilt on each resort, keyed by whichever mode button is checked now.
    for (const std::string& record : state.records) AddSorted(sortList, DosSortEntry(record, mode));
    dialog.ClearList(dd::kDisplayList);
    for (const std::string& line : DisplayOrder(state.directories, sortList, dialog.Checked(dd::kReverse)))
        dialog.AddItem(dd::kDisplayList, line);
}

// The viewer's path of a file line: the current directory, the name, a dot, and the extension. A file
// without one ends in the dot (A:\MAKEFILE.), which names the bare file.
std::string FilePath(app::Program& program, const DosDirectoryState& state, const std::string& line) {
    std::string path = CurrentDirectory(program, state);
    // The root "A:\" already ends in a backslash, so one is added only below it.
    if (path.size() > 3) path += "\\";
    // The name ends at its first dot or space. In the line the extension starts at column 8 with
    // its dot, so column 9 is a space when there is none.
    path += line.substr(0, line.find_first_of(". ")) + ".";
    const std::size_t dot = line.find('.');
    if (line.size() > 9 && line[9] != ' ' && dot != std::string::npos)
        path += line.substr(dot + 1, line.find(' ', dot) - dot - 1);
    return path;
}

void DoubleClicked(app::Program& program, user::Dialog& dialog, DosDirectoryState& state) {
    program.dialogReinitFlag = false;
    const std::string text = dialog.Item(dd::kDisplayList, dialog.Selection(dd::kDisplayList));
    // An empty item text, such as with no line selected, does nothing.
    if (text.empty()) return;
    if (text.front() != '[') {
        ShowFile(program, FilePath(program, state, text), &dialog);
        return;
    }
    // The directory name lies between the brackets added by ReadDirectory.
    const std::string name = text.substr(1, text.find(']') - 1);
    // A change that fails lists the same directory again.
    program.machine->dos().ChangeDirectory(std::string(1, state.letter) + ":" + name);
    // The flag tells the relisting to skip the one-time part. The listing itself is posted, so it
    // runs after this message is done.
    program.dialogReinitFlag = true;
    dialog.Post(user::Message::Posted(kListAgain));
}

}  // namespace

bool DO_DIR(app::Program& program, DosDirectoryState& state, user::Dialog& dialog, const user::Message& message) {
    // The steps capture by reference and live only for this one message.
    const BrowserSteps steps{[&] { Initialise(program, dialog, state); }, [&] { Resort(program, dialog, state); },
                             [&] { DoubleClicked(program, dialog, state); }, &app::Settings::directorySortMode,
                             &app::Settings::directorySortRev};
    return BrowserMessage(program, dialog, message, steps);
}

const user::DialogTemplate kDosDirectoryTemplate = {
    "DIR", "Disk Directory", 40, 20, 256, 186, user::kVisibleDialog | user::kModalFrame, nullptr, kControls};

void ShowDosDirectory(app::Program& program, int drive) {
    const engine::FloppyDriveEntry* entry = program.floppyDrives().At(drive);
    // Without a machine or a known floppy entry there is nothing to list, and no dialog opens.
    if (!program.machine || !entry) return;
    // The DOS drive number counts from 0, so entry 0 becomes 'A'.
    DosDirectoryState state(drive, static_cast<char>('A' + entry->dosDrive));
    // `state` lives on this frame for the whole modal run, which the dialog's lambda refers to.
    program.driver.RunModal(
        kDosDirectoryTemplate,
        [&program, &state](user::Dialog& dialog, const user::Message& message) {
            return DO_DIR(program, state, dialog, message);
        },
        program.mainDialog);
}

}  // namespace duvo::browse
