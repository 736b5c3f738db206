/*
 * Lists one folder of an HFS volume found on a floppy, in a modal dialog with sort choices.
 * ShowMacDirectory runs DO_MACDIR, which hands the shared BrowserMessage three steps (Initialise,
 * Resort, DoubleClicked) and the two settings fields that hold the sort mode and the reverse flag.
 * Initialise walks the catalog's leaf nodes, each read as one sector through the engine into the
 * track buffer, and keeps the folders and files whose parent is state.folder. Resort turns those
 * entries into list lines in the chosen order. A double click on a folder sets dialogReinitFlag
 * and posts kListAgain; Initialise reads that flag to skip resetting to the root, the sort choices
 * and the header.
 */
#include "browse/mac_directory_browser.h"

#include <array>
#include <set>
#include <cstdio>

#include "browse/directory_lines.h"
#include "browse/browser_messages.h"
#include "browse/sort_controls.h"
#include "disk_formats/hfs_block_map.h"
#include "disk_formats/hfs_btree_layout.h"
#include "disk_formats/hfs_btree_node.h"
#include "disk_formats/hfs_catalog_layout.h"
#include "disk_formats/hfs_date.h"
#include "disk_formats/hfs_mdb_layout.h"
#include "disk_formats/hfs_month_abbreviations.h"
#include "engine/track_requests.h"
#include "platform/base/byte_order.h"
#include "recognition/format_thousands.h"

namespace duvo::browse {

namespace {

namespace md = mac_directory;
using enum user::ControlKind;
using user::ControlTemplate;

// Records after the fifth in a leaf node are never looked at.
constexpr std::size_t kRecordsExamined = 5;  // of each leaf node

// The "Type" button is disabled here and again by Initialise, so only name, size and date sorts
// can be chosen.
constexpr ControlTemplate kControls[] = {
    {md::kVolumeName, kText, "Disk was previously formatted:", 8, 6, 240, 9},                 // name
    {md::kCreated, kText, "Volume label =", 8, 16, 240, 9},                                   // created
    {md::kCounts, kText, "files found", 8, 26, 240, 9},                                       // counts
    {md::kBytes, kText, "Bytes used, bytes free", 8, 36, 240, 18},                            // bytes
    {md::kDisplayList, kListBox, "", 8, 56, 204, 112, user::kNotify | user::kOemFont | user::kTabStop},
    {md::kSortByName, kRadioButton, "Filename", 218, 60, 56, 10, user::kGroup | user::kTabStop},  // sort
    {md::kSortByType, kRadioButton, "Type", 218, 72, 56, 10, user::kDisabled},                //
    {157, kRadioButton, "File size", 218, 84, 56, 10},                                        //
    {md::kSortByDate, kRadioButton, "File date", 218, 96, 56, 10},                            //
    {md::kReverse, kCheckBox, "Reverse", 218, 112, 56, 10, user::kGroup | user::kTabStop},    // descending
    {md::kOk, kPushButton, "&OK", 222, 150, 50, 14, user::kDefault | user::kTabStop},         // close
    {120, kText, "Double click folder entry to change directory.", 8, 172, 240, 9},           // hint
};

using Node = std::array<std::uint8_t, disk_formats::kHfsNodeBytes>;

// One catalog node through the engine into the TrackBuffer; false when it lies outside the volume or
// cannot be read.
bool ReadNode(app::Program& program, const MacDirectoryState& state, std::uint32_t number, Node& node) {
    // Maps the node number to a cylinder, head and sector of the recognised volume; no value means
    // the node lies outside it.
    const std::optional<disk_formats::CylinderHeadSector> place =
        disk_formats::LocateCatalogNode(program.recognition.macVolume, number);
    const engine::FloppyDriveEntry* drive = program.floppyDrives().At(state.drive);
    if (!place || !drive) return false;
    engine::HostBridge& bridge = program.machine->hostBridge();
    // Built from the node's cylinder, head and sector and the drive's BIOS unit.
    const engine::WholeTrack sector{place->cylinder, place->head, 1, drive->biosUnit, place->sector};
    if (engine::ReadTrack(bridge, sector, engine::EngineDiskKind::kRetry) != engine::kEngineOk) return false;
    // The node's bytes are copied from the start of the track buffer in the emulated memory.
    program.machine->bios().memory().ReadBlock(bios::FarPointer{bridge.trackBufferSegment(), 0}.Linear(), node);
    return true;
}

void Examine(const disk_formats::HfsNode node, std::size_t record, MacDirectoryState& state) {
    const std::optional<std::size_t> offset = disk_formats::RecordOffset(node, record);
    if (!offset) return;
    const std::optional<disk_formats::HfsCatalogRecord> found = disk_formats::ReadCatalogRecord(node, *offset);
    // Records with an empty name and thread records (types from kFolderThreadRecord on) are
    // skipped.
    if (!found || found->name.empty() || found->type >= disk_formats::kFolderThreadRecord) return;
    // The shown folder's own record supplies its parent before the parent test below, because that
    // record's parentId is not the shown folder.
    if (found->type == disk_formats::kFolderRecord && found->folderId == state.folder) state.parent = found->parentId;
    if (found->parentId != state.folder) return;
    if (found->type == disk_formats::kFolderRecord) AddSorted(state.folders, MacFolderEntry(*found));
    if (found->type == disk_formats::kFileRecord) AddSorted(state.files, MacFileEntry(*found));
}

// Every leaf node from the first, at most five records of each. A damaged catalog ends the walk: a
// node that cannot be read or lies outside the volume, a node met again (links in a cycle), or more
// nodes than the tree holds.
void WalkCatalog(app::Program& program, MacDirectoryState& state) {
    Node node{};
    // Node 0 is the header node: it gives the tree's node count and the first leaf node.
    if (!ReadNode(program, state, 0, node)) return;
    const std::uint32_t nodes = base::LoadBe32(node, disk_formats::kBthNNodes);
    std::uint32_t number = base::LoadBe32(node, disk_formats::kBthFNode);
    std::set<std::uint32_t> visited;
    // The walk stops at link 0, once as many nodes as the header counts have been visited, or when
    // insert finds a node already seen.
    while (number != 0 && visited.size() < nodes && visited.insert(number).second) {
        if (!ReadNode(program, state, number, node)) return;
        const disk_formats::HfsNodeDescriptor descriptor = disk_formats::ReadNodeDescriptor(node);
        for (std::size_t record = 0; record < kRecordsExamined; ++record) {
            // Record 0 is always handed to Examine, even when the node counts none; RecordOffset
            // then decides whether it exists.
            if (record > 0 && descriptor.recordCount <= record) break;
            Examine(node, record, state);
        }
        number = descriptor.forwardLink;
    }
}

// Master directory block fields are big-endian.
std::uint32_t Field32(const disk_formats::MacVolumeInfo& info, std::size_t offset) {
    return base::LoadBe32(info.mdb, offset);
}
std::uint16_t Field16(const disk_formats::MacVolumeInfo& info, std::size_t offset) {
    return base::LoadBe16(info.mdb, offset);
}

void ShowHeader(const disk_formats::MacVolumeInfo& info, user::Dialog& dialog) {
    // The name's length byte comes first, then the name; at most 27 characters are taken.
    const std::size_t length = std::min<std::size_t>(info.mdb[disk_formats::kDrVN], 27);
    dialog.SetText(md::kVolumeName,
                   "Volume is " + std::string(info.mdb.begin() + disk_formats::kDrVN + 1,
                                              info.mdb.begin() + disk_formats::kDrVN + 1 + length));
    const disk_formats::HfsCalendarDate created =
        disk_formats::HfsDateToCalendar(disk_formats::HfsDiskDateAt(info.mdb, disk_formats::kDrCrDate));
    char text[96];
    std::snprintf(text, sizeof text, "Created on %d-%s-%.2d @ %.2d:%.2d\n", created.year,
                  disk_formats::MonthAbbreviation(created.month), created.day, created.hour, created.minute);
    dialog.SetText(md::kCreated, text);
    std::snprintf(text, sizeof text, "%lu files; %lu folders in volume\n",
                  static_cast<unsigned long>(Field32(info, disk_formats::kDrFilCnt)),
                  static_cast<unsigned long>(Field32(info, disk_formats::kDrDirCnt)));
    dialog.SetText(md::kCounts, text);
    const std::uint32_t blockBytes = Field32(info, disk_formats::kDrAlBlkSiz);
    // Total and free space are block counts times the block size: 1600 blocks of 512 bytes give
    // 819200 bytes.
    dialog.SetText(md::kBytes, recognition::FormatThousands(Field16(info, disk_formats::kDrNmAlBlks) * blockBytes) +
                                   " bytes total disk space;\n" +
                                   recognition::FormatThousands(Field16(info, disk_formats::kDrFreeBks) * blockBytes) +
                                   " bytes free.");
}

// Folder lines lead in their stored order; only the file entries are keyed by the checked sort
// mode, and DisplayOrder applies Reverse.
void Resort(user::Dialog& dialog, const MacDirectoryState& state) {
    std::vector<std::string> leading;
    for (const std::string& entry : state.folders) leading.push_back(MacFolderLine(entry));
    std::vector<std::string> sortList;
    const int mode = CheckedSortMode(dialog);
    for (const std::string& entry : state.files) AddSorted(sortList, MacSortEntry(entry, mode));
    dialog.ClearList(md::kDisplayList);
    for (const std::string& line : DisplayOrder(leading, sortList, dialog.Checked(md::kReverse)))
        dialog.AddItem(md::kDisplayList, line);
}

void Initialise(app::Program& program, user::Dialog& dialog, MacDirectoryState& state) {
    // A first opening starts from the root and shows the sort choice and header; a rerun after a
    // double click keeps the folder DoubleClicked chose.
    if (!program.dialogReinitFlag) {
        state.folder = disk_formats::kRootFolderId;
        state.parent = disk_formats::kRootParentId;
        dialog.Enable(md::kSortByType, false);
        ShowSortChoice(dialog, program.settings.macDirectorySortMode, program.settings.macDirectorySortRev);
        ShowHeader(program.recognition.macVolume, dialog);
    }
    // Both lists are rebuilt from the catalog on every run.
    state.folders.clear();
    state.files.clear();
    WalkCatalog(program, state);
    if (state.folder != disk_formats::kRootParentId) AddSorted(state.folders, MacParentEntry(state.parent));
    Resort(dialog, state);
}

void DoubleClicked(app::Program& program, user::Dialog& dialog, MacDirectoryState& state) {
    // Cleared first, so a double click on a file or on no entry leaves the next Initialise a full
    // one.
    program.dialogReinitFlag = false;
    const int entry = dialog.Selection(md::kDisplayList);
    // Only indices below the folder count are taken as folders.
    if (entry < 0 || entry >= static_cast<int>(state.folders.size())) return;  // files cannot be opened
    program.dialogReinitFlag = true;
    // The catalog id stored in the entry's id field becomes the folder to list.
    state.folder = MacFolderTarget(state.folders[static_cast<std::size_t>(entry)]);
    dialog.Post(user::Message::Posted(kListAgain));
}

}  // namespace

const user::DialogTemplate kMacDirectoryTemplate = {"MAC_DIR",
                                                    "Mac Directory Display",
                                                    40,
                                                    20,
                                                    280,
                                                    186,
                                                    user::kVisibleDialog | user::kModalFrame,
                                                    nullptr,
                                                    kControls};

// BrowserMessage calls these steps; the two members name the settings that keep the sort mode and
// the Reverse flag.
bool DO_MACDIR(app::Program& program, MacDirectoryState& state, user::Dialog& dialog,
               const user::Message& message) {
    const BrowserSteps steps{[&] { Initialise(program, dialog, state); }, [&] { Resort(dialog, state); },
                             [&] { DoubleClicked(program, dialog, state); }, &app::Settings::macDirectorySortMode,
                             &app::Settings::macDirectorySortRev};
    return BrowserMessage(program, dialog, message, steps);
}

void ShowMacDirectory(app::Program& program, int drive) {
    // Nothing opens without a machine or without an entry for the drive.
    if (!program.machine || !program.floppyDrives().At(drive)) return;
    MacDirectoryState state(drive);
    program.driver.RunModal(
        kMacDirectoryTemplate,
        [&program, &state](user::Dialog& dialog, const user::Message& message) {
            return DO_MACDIR(program, state, dialog, message);
        },
        program.mainDialog);
}

}  // namespace duvo::browse
