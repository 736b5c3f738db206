/*
 * Builds the modal "Advanced Disk Copy Parameters" dialog, which edits the custom copy geometry
 * kept in program.settings. On init, Open fills the size list, the side radio buttons and the
 * number fields from the settings. OK reads every field into the settings, bounding each one, and
 * ends the dialog. Save does the same reading, writes six keys to the settings file and leaves the
 * dialog open. Cancel and Esc end it without reading the fields, but a change of sides has already
 * been stored by the radio buttons, so it stays.
 */
#include "copy/advanced_copy_dialog.h"

#include <string>

#include "app/field_number.h"

namespace duvo::copy {

namespace {

namespace ac = advanced_copy;
using enum user::ControlKind;
using user::ControlTemplate;

constexpr std::uint32_t kTab = user::kTabStop;
// A first sector above this becomes 1, and 0 is kept.
constexpr unsigned kMostFirstSector = 255;
// A count above this is cut down to it.
constexpr unsigned kMostSectors = 40;
constexpr unsigned kFewSectors = 9;  // what an empty or zero count becomes
// Cylinders above this are cut down to it. A count of 0 becomes kFewCylinders.
constexpr unsigned kMostCylinders = 85;
constexpr unsigned kFewCylinders = 40;
// The list index is the sector-size code: 0 is 128 bytes, and each step doubles the size, up to
// 8192 at 6.
constexpr const char* kSizes[] = {" 128", " 256", " 512", "1024", "2048", "4096", "8192"};

// OK carries the default style, so a default-button press ends the dialog through ReadFields.
constexpr ControlTemplate kControls[] = {
    {ac::kHeading, kText, "Setup custom copy parameters", 6, 4, 150, 8},                     //
    {ac::kSeparator, kEtchedLine, "", 6, 14, 196, 1},                                        //
    {ac::kCylindersLabel, kText, "# of Cylinders:", 6, 22, 60, 8},                           //
    {ac::kCylinders, kEdit, "", 70, 20, 24, 12, kTab | user::kGroup, 3},                     // cylinders
    {ac::kSizeLabel, kText, "Sector size:", 6, 38, 60, 8},                                   //
    {ac::kSize, kDropDownList, "", 70, 36, 36, 80, kTab},                                    // size code
    {ac::kSectorsLabel, kText, "# of Sectors:", 6, 54, 60, 8},                               //
    {ac::kSectors, kEdit, "", 70, 52, 24, 12, kTab, 3},                                      // per track
    {ac::kSidesLabel, kText, "# of Sides:", 112, 22, 50, 8},                                 //
    {ac::kSingleSided, kRadioButton, "single sided", 112, 32, 60, 10, kTab | user::kGroup},  //
    {ac::kDoubleSided, kRadioButton, "double sided", 112, 44, 60, 10},                       //
    {ac::kFirstSectorLabel, kText, "First sector #:", 112, 58, 60, 8},                       //
    {ac::kSide0Label, kText, "Side 0:", 112, 70, 30, 8},                                     //
    {ac::kSide0First, kEdit, "", 144, 68, 24, 12, kTab | user::kGroup, 3},                   // side 0's first
    {ac::kSide1Label, kText, "Side 1:", 112, 84, 30, 8},                                     //
    {ac::kSide1First, kEdit, "", 144, 82, 24, 12, kTab, 3},                                  // side 1's first
    {ac::kOk, kPushButton, "&OK", 6, 104, 44, 14, user::kDefault | kTab | user::kGroup},     //
    {ac::kSave, kPushButton, "&Save", 56, 104, 44, 14, kTab},                                //
    {ac::kCancel, kPushButton, "&Cancel", 106, 104, 44, 14, kTab},                           //
    {ac::kHelp, kPushButton, "&Help", 156, 104, 44, 14, kTab},                               // topic 811
};

// What "&Save" writes, in this order.
constexpr int app::Settings::*const kCustomGeometryKeys[] = {
    &app::Settings::copySides,        &app::Settings::sectorSize, &app::Settings::side0FirstSector,
    &app::Settings::side1FirstSector, &app::Settings::sectors,    &app::Settings::cylinders};

// The field's text is read as an unsigned number, and ReadFields bounds the value it returns.
unsigned Number(const user::Dialog& dialog, int id) {
    return app::ReadFieldNumber(dialog.Text(id));
}

void Open(const app::Program& program, user::Dialog& dialog) {
    const app::Settings& settings = program.settings;
    for (const char* size : kSizes) dialog.AddItem(ac::kSize, size);
    // The stored size code is used directly as the list index, matching the order of kSizes.
    dialog.Select(ac::kSize, settings.sectorSize);
    dialog.CheckRadio(ac::kSingleSided, ac::kDoubleSided,
                      settings.copySides ? ac::kDoubleSided : ac::kSingleSided);
    dialog.SetText(ac::kSide0First, std::to_string(settings.side0FirstSector));
    dialog.SetText(ac::kSide1First, std::to_string(settings.side1FirstSector));
    dialog.SetText(ac::kSectors, std::to_string(settings.sectors));
    dialog.SetText(ac::kCylinders, std::to_string(settings.cylinders));
    // Side 1's first sector can be edited only for a double-sided copy.
    dialog.Enable(ac::kSide1First, settings.copySides != 0);
}

// Reads the fields into the CustomGeometry, each brought within what a copy takes.
void ReadFields(app::Program& program, const user::Dialog& dialog) {
    app::Settings& settings = program.settings;
    // Any state other than double sided counts as single sided (0).
    settings.copySides = dialog.Checked(ac::kDoubleSided) ? 1 : 0;
    // The list has no empty entry to choose, but keep the code a size code whatever it says.
    if (dialog.Selection(ac::kSize) >= 0) settings.sectorSize = dialog.Selection(ac::kSize);
    const unsigned first0 = Number(dialog, ac::kSide0First);
    // Example: "300" becomes 1, and "0" and "18" are kept.
    settings.side0FirstSector = first0 > kMostFirstSector ? 1 : static_cast<int>(first0);
    const unsigned first1 = Number(dialog, ac::kSide1First);
    // Side 1 is read even while its field is disabled.
    settings.side1FirstSector = first1 > kMostFirstSector ? 1 : static_cast<int>(first1);
    const unsigned sectors = Number(dialog, ac::kSectors);
    // Example: "50" becomes 40, "0" becomes 9, and "18" stays 18.
    settings.sectors = static_cast<int>(sectors > kMostSectors ? kMostSectors
                                        : sectors < 1          ? kFewSectors
                                                               : sectors);
    const unsigned cylinders = Number(dialog, ac::kCylinders);
    // Example: "90" becomes 85, "0" becomes 40, and "80" stays 80.
    settings.cylinders = static_cast<int>(cylinders > kMostCylinders ? kMostCylinders
                                          : cylinders < 1            ? kFewCylinders
                                                                     : cylinders);
}

void Save(app::Program& program) {
    // Nothing is written when the program has no settings file, but the values stay in
    // program.settings.
    if (program.settingsFile) program.settingsFile->Write(program.settings, kCustomGeometryKeys);
}

}  // namespace

const user::DialogTemplate kAdvancedCopyDialogTemplate = {
    "ACOPY", "Advanced Disk Copy Parameters",          40,      30,       208,
    124,     user::kVisibleDialog | user::kModalFrame, nullptr, kControls};

// Returns true for each message it handles, and false so that others fall through.
bool DO_ACOPY(app::Program& program, user::Dialog& dialog, const user::Message& message) {
    switch (message.kind) {
        case user::MessageKind::kInitDialog:
            Open(program, dialog);
            return true;
        case user::MessageKind::kCommand:
            switch (message.id) {
                case ac::kSingleSided:
                case ac::kDoubleSided:
                    // The side count is stored at once, before OK, which is why Cancel does not
                    // undo it.
                    program.settings.copySides = dialog.Checked(ac::kDoubleSided) ? 1 : 0;
                    dialog.Enable(ac::kSide1First, program.settings.copySides != 0);
                    return true;
                case ac::kOk:
                    ReadFields(program, dialog);
                    // OK and Cancel both end the dialog with 1, so the caller cannot tell them
                    // apart.
                    dialog.End(1);
                    return true;
                case ac::kSave:
                    ReadFields(program, dialog);
                    // Save keeps the dialog open after writing.
                    Save(program);
                    return true;
                case ac::kCancel:
                case user::kIdCancel:
                    dialog.End(1);
                    return true;
                case ac::kHelp:
                    program.driver.OpenHelp(ac::kHelpTopic);
                    // Records that help has been opened.
                    program.helpOpened = true;
                    return true;
                default:
                    return false;
            }
        default:
            return false;
    }
}

int OpenAdvancedCopyDialog(app::Program& program) {
    program.RunModal(kAdvancedCopyDialogTemplate, DO_ACOPY);
    return 1;
}

}  // namespace duvo::copy
