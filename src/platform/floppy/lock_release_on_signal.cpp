#include "platform/floppy/lock_release_on_signal.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>
#include <cstring>

namespace duvo::floppy {

namespace {

// A signal handler may only read what is complete: a slot's path is written before it is marked ready.
enum SlotState : int { kFree, kWriting, kReady };

constexpr std::size_t kSlots = 32;        // drives a process holds at once, with room to spare
constexpr std::size_t kPathBytes = 4096;  // longer paths are not remembered; the next start removes them

struct Slot {
    std::atomic<int> state{kFree};
    std::array<char, kPathBytes> path{};
};

std::array<Slot, kSlots> slots;

extern "C" void ReleaseAndEnd(int signalNumber) {
    for (Slot& slot : slots) {
        if (slot.state.load() == kReady) ::unlink(slot.path.data());
    }
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

}  // namespace

void RememberHeldLockFile(const std::filesystem::path& lockFile) {
    const std::string& text = lockFile.native();
    if (text.size() >= kPathBytes) return;
    for (Slot& slot : slots) {
        int expected = kFree;
        if (!slot.state.compare_exchange_strong(expected, kWriting)) continue;
        std::memcpy(slot.path.data(), text.c_str(), text.size() + 1);
        slot.state.store(kReady);
        return;
    }
}

void ForgetHeldLockFile(const std::filesystem::path& lockFile) {
    for (Slot& slot : slots) {
        if (slot.state.load() != kReady || lockFile.native() != slot.path.data()) continue;
        int expected = kReady;
        if (slot.state.compare_exchange_strong(expected, kWriting)) slot.state.store(kFree);
        return;
    }
}

void ReleaseLocksOnTerminatingSignals() {
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction action {};
        action.sa_handler = ReleaseAndEnd;
        sigemptyset(&action.sa_mask);
        ::sigaction(signalNumber, &action, nullptr);
    }
}

}  // namespace duvo::floppy
