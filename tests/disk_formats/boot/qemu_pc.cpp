/*
 * Runs qemu-system-i386 as a child process and drives it through the QEMU monitor on a Unix
 * socket. Start spawns the emulator, retries the socket until it accepts, then reads up to the
 * first prompt. Every later exchange goes through Command, which sends one line and reads until
 * the "(qemu) " prompt. Screen and ReadWord dump guest physical memory with pmemsave into a file
 * in the work directory and read it back. The object owns the child and the socket; the destructor
 * closes the socket and ends the child, escalating to SIGKILL.
 */
#include "disk_formats/boot/qemu_pc.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <thread>

// Passed to posix_spawnp so that the emulator inherits this process's environment.
extern char** environ;

namespace duvo::disk_formats::test {
namespace {

constexpr const char* kQemu = "qemu-system-i386";
constexpr std::string_view kPrompt = "(qemu) ";
// The colour text buffer: each cell is a character byte followed by an attribute byte.
constexpr std::uint32_t kTextMemory = 0xB8000;
constexpr int kScreenColumns = 80;
constexpr int kScreenRows = 25;
constexpr auto kPollInterval = std::chrono::milliseconds(100);

using Clock = std::chrono::steady_clock;

// Starts a program found on PATH with stdin from /dev/null and its output in `log`.
pid_t Spawn(const std::vector<std::string>& arguments, const std::filesystem::path& log) {
    // The child's stdin is /dev/null; stdout goes to the truncated log, and stderr is duplicated
    // onto it, so both streams land in one file.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> argv;
    // The argv pointers refer into `arguments`, which outlives the spawn call.
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawnp searches PATH for the program; any error is returned as -1.
    const int error = posix_spawnp(&pid, arguments[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

// Waits for a child to end, for at most `limit`; its exit status, or nothing while it still runs.
std::optional<int> Reap(pid_t pid, std::chrono::milliseconds limit) {
    // Polls waitpid without blocking every 20 ms. A signal-ended child or a waitpid error gives
    // -1, which is still a value, so callers testing the optional treat it as ended.
    const auto end = Clock::now() + limit;
    while (true) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (done < 0) return -1;
        if (Clock::now() >= end) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// The monitor echoes typed commands with terminal control sequences.
std::string WithoutControlSequences(const std::string& text) {
    static const std::regex kSequence("\x1b\\[[0-9;]*[A-Za-z]");
    return std::regex_replace(text, kSequence, "");
}

}  // namespace

std::optional<std::string> QemuPc::CannotRunReason() {
    // Computed once per process by the static initialiser; later calls return the cached answer.
    static const std::optional<std::string> reason = []() -> std::optional<std::string> {
        const pid_t pid = Spawn({kQemu, "--version"}, "/dev/null");
        if (pid < 0) return std::string(kQemu) + " is not installed (scripts/install-deps installs it)";
        const std::optional<int> status = Reap(pid, std::chrono::seconds(30));
        if (!status) {
            // A `--version` run that hangs is killed and reaped so that no zombie remains.
            kill(pid, SIGKILL);
            Reap(pid, std::chrono::seconds(5));
        }
        // A timeout leaves `status` empty, and an empty optional compares unequal to 0, so a hang
        // also counts as not running.
        if (status != 0) return std::string(kQemu) + " is installed but does not run";
        return std::nullopt;
    }();
    return reason;
}

QemuPc::~QemuPc() {
    // The socket is closed first; a child still running gets SIGTERM, and SIGKILL if it has not
    // ended within 10 s.
    if (monitor_ >= 0) close(monitor_);
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        if (!Reap(pid_, std::chrono::seconds(10))) {
            kill(pid_, SIGKILL);
            Reap(pid_, std::chrono::seconds(10));
        }
    }
}

bool QemuPc::Start(const Disks& disks, const std::filesystem::path& workDir, std::string& why) {
    workDir_ = workDir;
    const std::filesystem::path socketPath = workDir / "monitor.sock";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path needs room for the terminating NUL, so a path of exactly its size is rejected too.
    if (socketPath.native().size() >= sizeof(address.sun_path)) {
        why = "monitor socket path too long: " + socketPath.native();
        return false;
    }
    // `address` is zero-initialised and strncpy copies at most size − 1 bytes, so the path stays
    // terminated.
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof(address.sun_path) - 1);

    // The VGA card holds the text screen; the monitor answers on the socket.
    // clang-format off
    std::vector<std::string> arguments = {
        kQemu,
        "-machine", "pc",
        "-accel", "tcg",
        "-nodefaults",
        "-vga", "std",
        "-display", "none",
        "-m", "16",
        "-boot", "a",
        "-drive", "file=" + disks.floppy.native() + ",if=floppy,format=raw",
        "-monitor", "unix:" + socketPath.native() + ",server=on,wait=off",
    };
    // clang-format on
    for (std::size_t unit = 0; unit < disks.hardDisks.size(); ++unit) {
        // Each hard disk is an IDE drive whose index is its position in the list.
        arguments.push_back("-drive");
        arguments.push_back("file=" + disks.hardDisks[unit].native() +
                            ",if=ide,format=raw,index=" + std::to_string(unit));
    }
    pid_ = Spawn(arguments, workDir / "qemu.log");
    if (pid_ < 0) {
        why = std::string("cannot start ") + kQemu;
        return false;
    }

    const auto end = Clock::now() + kDeadline;
    while (true) {
        // QEMU creates the socket some time after it starts, so connecting is retried every 100 ms
        // until kDeadline.
        monitor_ = socket(AF_UNIX, SOCK_STREAM, 0);
        if (monitor_ >= 0 &&
            connect(monitor_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            break;
        }
        if (monitor_ >= 0) close(monitor_);
        monitor_ = -1;
        // A zero limit checks only once. An ended child sets pid_ to -1 so that the destructor
        // does not signal a reused pid.
        if (Reap(pid_, std::chrono::milliseconds(0))) {
            pid_ = -1;
            why = std::string(kQemu) + " ended at once: " + Log();
            return false;
        }
        if (Clock::now() >= end) {
            why = "the QEMU monitor did not open: " + Log();
            return false;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    // Consumes the monitor's greeting, so the first Command reads only its own answer.
    if (!ReadUntilPrompt()) {
        why = "the QEMU monitor did not answer: " + Log();
        return false;
    }
    return true;
}

std::optional<std::string> QemuPc::ReadUntilPrompt() {
    std::string received;
    const auto end = Clock::now() + kDeadline;
    // Ends only once the received text ends with the prompt; text split across several recv calls
    // is joined first.
    while (received.size() < kPrompt.size() ||
           received.compare(received.size() - kPrompt.size(), kPrompt.size(), kPrompt) != 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd ready{monitor_, POLLIN, 0};
        // A poll timeout or interruption goes back to the deadline check instead of failing at
        // once.
        if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) continue;
        char buffer[4096];
        const ssize_t count = recv(monitor_, buffer, sizeof buffer, 0);
        // recv returning 0 means the monitor closed the socket.
        if (count <= 0) return std::nullopt;
        received.append(buffer, static_cast<std::size_t>(count));
    }
    return WithoutControlSequences(received);
}

std::optional<std::string> QemuPc::Command(std::string_view command) {
    if (monitor_ < 0) return std::nullopt;
    const std::string line = std::string(command) + "\n";
    // MSG_NOSIGNAL turns a closed socket into a failed send instead of SIGPIPE.
    if (send(monitor_, line.data(), line.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(line.size())) {
        return std::nullopt;
    }
    std::optional<std::string> answer = ReadUntilPrompt();
    if (!answer) return std::nullopt;
    // Drop the echoed command line and the prompt.
    const std::size_t lineEnd = answer->find("\r\n");
    if (lineEnd == std::string::npos) return std::string();
    // The answer is the text between the first CRLF and the final prompt; for "sendkey
    // ret\r\n(qemu) " it is empty. Without a CRLF it is also empty.
    return answer->substr(lineEnd + 2, answer->size() - lineEnd - 2 - kPrompt.size());
}

std::optional<std::vector<std::uint8_t>> QemuPc::ReadMemory(std::uint32_t address, std::size_t size) {
    const std::filesystem::path dump = workDir_ / "memory.bin";
    // Removes any earlier dump, so a failed pmemsave cannot leave stale bytes to be read.
    std::filesystem::remove(dump);
    // A path must be quoted: unquoted, "4000 /tmp" would read as a division.
    const std::optional<std::string> answer = Command("pmemsave " + std::to_string(address) + " " +
                                                      std::to_string(size) + " \"" + dump.native() + "\"");
    // A successful pmemsave prints nothing, so any text is an error message.
    if (!answer || !answer->empty()) return std::nullopt;
    std::ifstream in(dump, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A dump of the wrong length counts as a failed read.
    if (bytes.size() != size) return std::nullopt;
    return bytes;
}

ScreenLines QemuPc::Screen() {
    const std::optional<std::vector<std::uint8_t>> memory =
        ReadMemory(kTextMemory, kScreenColumns * kScreenRows * 2);
    ScreenLines lines;
    // A failed read gives zero lines, not 25 blank ones.
    if (!memory) return lines;
    for (int row = 0; row < kScreenRows; ++row) {
        std::string line;
        for (int column = 0; column < kScreenColumns; ++column) {
            const std::uint8_t character = (*memory)[2 * (row * kScreenColumns + column)];
            // Only the character bytes at even offsets are used; bytes outside printable ASCII
            // become spaces.
            line.push_back(character >= 0x20 && character < 0x7F ? static_cast<char>(character) : ' ');
        }
        // On an all-blank line find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
        // line is erased.
        line.erase(line.find_last_not_of(' ') + 1);
        lines.push_back(line);
    }
    return lines;
}

ScreenLines QemuPc::WaitForScreen(const std::function<bool(const ScreenLines&)>& done) {
    const auto end = Clock::now() + kDeadline;
    while (true) {
        ScreenLines lines = Screen();
        // At the deadline the last screen is returned whether or not `done` holds, so the caller
        // must test it again.
        if (done(lines) || Clock::now() >= end) return lines;
        std::this_thread::sleep_for(kPollInterval);
    }
}

bool QemuPc::PressKey(std::string_view key) {
    const std::optional<std::string> answer = Command("sendkey " + std::string(key));
    // The key counts as sent only when the monitor answered with no text.
    return answer && answer->empty();
}

std::optional<std::uint16_t> QemuPc::ReadWord(std::uint32_t address) {
    const std::optional<std::vector<std::uint8_t>> bytes = ReadMemory(address, 2);
    if (!bytes) return std::nullopt;
    // Little-endian: the byte at `address` is the low byte.
    return static_cast<std::uint16_t>((*bytes)[0] | ((*bytes)[1] << 8));
}

bool QemuPc::ChangeFloppy(const std::filesystem::path& image) {
    // Swaps the medium of QEMU's first floppy device for `image` as a raw file; the quotes keep
    // paths with spaces whole.
    const std::optional<std::string> answer = Command("change floppy0 \"" + image.native() + "\" raw");
    return answer && answer->empty();
}

std::string QemuPc::Log() const {
    // Reads the whole of qemu.log; a missing file gives an empty text.
    std::ifstream in(workDir_ / "qemu.log");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool HasLine(const ScreenLines& lines, std::string_view text) {
    return CountLines(lines, text) > 0;
}

int CountLines(const ScreenLines& lines, std::string_view text) {
    // Counts exact whole-line matches, after trailing blanks have been trimmed.
    return static_cast<int>(std::count(lines.begin(), lines.end(), text));
}

std::string Printed(const ScreenLines& lines) {
    std::string text = "screen:\n";
    // Each line is prefixed with "| " so that leading and trailing spaces show in failure
    // messages.
    for (const std::string& line : lines) text += "| " + line + "\n";
    return text;
}

}  // namespace duvo::disk_formats::test
