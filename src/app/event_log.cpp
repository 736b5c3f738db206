/*
 * Writes the diagnostic checkpoint file through the private-profile writer. For an operation that
 * starts, LogEvent resets every event key and records the setup; otherwise it marks one step as
 * passed. The keys are letters counted from A, and the helpers here build them and format the
 * platform version in hexadecimal.
 */
#include "app/event_log.h"

#include <charconv>
#include <string>
#include <string_view>
#include <utility>

#include "platform/kernel/profile.h"

namespace duvo::app {

namespace {

constexpr std::string_view kEventsSection = "Events";
constexpr std::string_view kSetupSection = "Setup";
constexpr std::string_view kMver = "4.20.8";
constexpr std::string_view kPassed = "1";
constexpr std::string_view kNotPassed = "0";

struct OperationName {
    int start;
    std::string_view name;
};

constexpr OperationName kOperationNames[] = {
    {kLogFormatStart, "Format"},    // Do Format
    {kLogCopyStart, "Copy"},        // Copy disk
    {kLogAnalyzeStart, "Analyze"},  // Analyze disk
};

// Event n is the letter n places after 'A'.
std::string EventKey(int n) {
    // Event 3 gives the key "D", and events 0 to 16 use the keys A to Q.
    return std::string(1, static_cast<char>('A' + n));
}

std::string Hexadecimal(std::uint16_t value) {
    // Eight bytes hold the four hex digits a 16-bit value can need at most. The digits are
    // lowercase, so 0x0A03 gives "a03".
    char text[8] = {};
    std::to_chars_result result = std::to_chars(text, text + sizeof text, value, 16);
    return std::string(text, result.ptr);
}

}  // namespace

EventLog::EventLog(std::filesystem::path file) : file_(std::move(file)) {}

void EventLog::LogEvent(int n, int log, const LogSetup& setup) const {
    if (log == 0) return;
    auto write = [&](std::string_view section, std::string_view key, std::string_view value) {
        kernel::WritePrivateProfileString(section, key, value, file_);
    };
    if (n > 0) {
        // Beyond the last event there is no key to mark.
        if (n <= kLastCheckpoint) write(kEventsSection, EventKey(n), kPassed);
        return;
    }
    // Key A is reset along with the others but is never marked as passed, because only n from 1
    // upward marks a key.
    for (int event = 0; event <= kLastCheckpoint; ++event) write(kEventsSection, EventKey(event), kNotPassed);

    const std::pair<std::string_view, std::string> record[] = {
        {"Mver", std::string(kMver)},
        {"DOSver", std::to_string(setup.dosVersion)},
        {"Winver", Hexadecimal(setup.platformVersion)},
        {"Numdrv", std::to_string(setup.floppyDriveCount)},
        {"Errordrv", std::to_string(setup.dosDrive)},
        {"Errorphys", std::to_string(setup.biosUnit)},
        {"Errdrvtyp", std::to_string(setup.driveKind)},
        {"Ix2", std::to_string(setup.diskType)},
    };
    for (const auto& [key, value] : record) write(kSetupSection, key, value);

    for (const OperationName& operation : kOperationNames) {
        // A start number that matches none of the three operations writes no Operation key.
        if (operation.start == n) write(kSetupSection, "Operation", operation.name);
    }
}

}  // namespace duvo::app
