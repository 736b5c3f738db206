/*
 * Reads the main dialog's state into a FormatRequest and parses the serial text. The drive and
 * type come from program state, the cylinder count from the catalogue for that type, and the flags
 * from check marks. The text fields are read with length caps, and the serial value is derived
 * from the captured text, so the two always agree.
 */
#include "format/format_request_capture.h"

#include <cctype>
#include <string>

#include "format/main_dialog.h"

namespace duvo::format {

namespace {

namespace md = main_dialog;

constexpr std::size_t kLabelLength = 11;
constexpr std::size_t kSerialLength = 8;

// Returns 0 to 15, or -1 for any other character. The cast keeps std::tolower defined for negative
// char values.
int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    const int lower = std::tolower(static_cast<unsigned char>(c));
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

}  // namespace

std::uint32_t ReadSerialNumber(std::string_view text) {
    std::uint32_t value = 0;
    for (char c : text) {
        const int digit = HexDigitValue(c);
        if (digit < 0) break;
        // Each digit shifts in four bits, so "1A" gives 0x1A = 26. With more than eight digits,
        // only the last eight survive in the 32-bit value.
        value = (value << 4) | static_cast<std::uint32_t>(digit);
    }
    return value;
}

FormatRequest CaptureFormatRequest(const app::Program& program, const user::Dialog& mainDialog) {
    FormatRequest request;
    request.drive = program.settings.defDrive;
    request.diskType = program.mainState.currentDiskType;
    request.cylinders = program.catalogue.Cylinders(request.diskType);
    request.verify = mainDialog.Checked(md::kVerify);
    request.includeSystem = mainDialog.Checked(md::kIncludeSystem);
    request.keepBootBlock = mainDialog.Checked(md::kKeepBootBlock);
    request.quickFormat = mainDialog.Checked(md::kQuickFormat);
    request.includeLabel = mainDialog.Checked(md::kIncludeLabel);
    request.secureFormat = mainDialog.Checked(md::kSecureFormat);
    request.includeSerial = mainDialog.Checked(md::kIncludeSerial);
    request.label = mainDialog.Text(md::kLabel, kLabelLength);
    request.serialText = mainDialog.Text(md::kSerial, kSerialLength);
    request.serial = ReadSerialNumber(request.serialText);
    const std::string systemEntry = mainDialog.Item(md::kSystemDrive, mainDialog.Selection(md::kSystemDrive));
    // An empty list entry keeps the default drive 'C'.
    if (!systemEntry.empty()) request.systemDrive = systemEntry.front();
    return request;
}

}  // namespace duvo::format
