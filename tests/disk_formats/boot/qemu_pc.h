#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace duvo::disk_formats::test {

// The text screen of the emulated PC: 25 lines, trailing blanks removed.
using ScreenLines = std::vector<std::string>;

// A PC emulated by qemu-system-i386 that starts from a floppy image, watched and driven through the
// QEMU monitor: the screen is read from the VGA text memory, keys are sent as key presses.
class QemuPc {
public:
    struct Disks {
        std::filesystem::path floppy;
        std::vector<std::filesystem::path> hardDisks;  // BIOS units 80h, 81h, ...
    };

    // Why qemu-system-i386 cannot run on this machine, or nothing when it can.
    static std::optional<std::string> CannotRunReason();

    QemuPc() = default;
    QemuPc(const QemuPc&) = delete;
    QemuPc& operator=(const QemuPc&) = delete;
    ~QemuPc();

    // Starts the PC with its monitor socket and log in `workDir`. On failure says why in `why`.
    bool Start(const Disks& disks, const std::filesystem::path& workDir, std::string& why);

    ScreenLines Screen();
    // Reads the screen until `done` holds for it, for at most the deadline. Returns the last screen read.
    ScreenLines WaitForScreen(const std::function<bool(const ScreenLines&)>& done);

    // A QEMU key name, e.g. "ret".
    bool PressKey(std::string_view key);
    std::optional<std::uint16_t> ReadWord(std::uint32_t address);
    bool ChangeFloppy(const std::filesystem::path& image);

    // Generous, for a loaded machine; the waits return as soon as the screen is ready.
    static constexpr std::chrono::seconds kDeadline{30};

private:
    // The monitor's answer to a command, or nothing when the monitor does not answer.
    std::optional<std::string> Command(std::string_view command);
    std::optional<std::string> ReadUntilPrompt();
    std::optional<std::vector<std::uint8_t>> ReadMemory(std::uint32_t address, std::size_t size);
    std::string Log() const;

    pid_t pid_ = -1;
    int monitor_ = -1;
    std::filesystem::path workDir_;
};

// True when `text` is one of the lines.
bool HasLine(const ScreenLines& lines, std::string_view text);
// How many lines equal `text`.
int CountLines(const ScreenLines& lines, std::string_view text);
// The screen as one text, for failure messages.
std::string Printed(const ScreenLines& lines);

}  // namespace duvo::disk_formats::test
