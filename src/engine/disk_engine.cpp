/*
 * Loads the engine image into the arena segment and binds each operation's host function to the
 * real-mode address of its entry. A dispatched call to that address then runs the function on an
 * EngineModule for the same arena. The destructor unregisters exactly the addresses the
 * constructor registered and leaves the arena bytes as they are.
 */
#include "engine/disk_engine.h"

#include "engine/engine_image.h"
#include "engine/engine_operations.h"

namespace duvo::engine {

namespace {

using OperationCode = void (*)(EngineModule&, bios::Registers&);

// Fills the table's last two slots, so calls to those entries return at once with the registers
// untouched.
void NoOperation(EngineModule&, bios::Registers&) {}

// The code at each entry of the operation table, in table order.
constexpr OperationCode kOperationCode[kOperationCount] = {
    ProbeBiosUnit,    // 1
    QueryDriveKind,   // 2
    ZeroBuffer,       // 3
    BiosCall,         // 4
    BiosCallRetry,    // 5
    FormatTrack,      // 6
    BiosCallSized,    // 7
    BiosCallRaw,      // 8
    SetTrackAddress,  // 9
    InstallEotGuard,  // 10
    RemoveEotGuard,   // 11
    LockDrive,        // 12
    UnlockDrive,      // 13
    NoOperation,      // 14
    NoOperation,      // 15
};

}  // namespace

DiskEngine::DiskEngine(bios::Bios& bios, std::uint16_t arenaSegment) : bios_(bios), segment_(arenaSegment) {
    bios_.memory().WriteBlock(bios::FarPointer{segment_, 0}.Linear(), DuvBinImage());
    EngineModule module(bios_, segment_);
    const auto place = [&](std::uint16_t entry, OperationCode code) {
        // Each closure holds its own copy of module and the function pointer, and mutable lets the
        // code change that copy.
        bios_.dispatcher().Register(module.At(entry), [module, code](bios::Registers& registers) mutable {
            code(module, registers);
        });
    };
    for (int index = 0; index < kOperationCount; ++index) {
        place(EntryPointOf(static_cast<Operation>(index)), kOperationCode[index]);
    }
    place(kEotGuardEntry, EotGuard);
    place(kProbeHandlerEntry, ProbeHandler);
}

DiskEngine::~DiskEngine() {
    for (int index = 0; index < kOperationCount; ++index) {
        bios_.dispatcher().Unregister({segment_, EntryPointOf(static_cast<Operation>(index))});
    }
    bios_.dispatcher().Unregister({segment_, kEotGuardEntry});
    bios_.dispatcher().Unregister({segment_, kProbeHandlerEntry});
}

}  // namespace duvo::engine
