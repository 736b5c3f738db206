/*
 * Tests how the dispatcher finds a handler by the linear address a far pointer names, and how
 * interrupts are routed through the vector table held in memory. Hooks are chained the way
 * real-mode code chains them: each one saves the current vector, registers a handler at its own
 * address and points the vector there. Restoring a saved vector is what unhooks. A vector that
 * leads to no registered handler returns false and sets carry.
 */
#include "platform/bios/interrupt_dispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/bios/bios_rom.h"
#include "platform/bios/diskette_function.h"
#include "platform/bios/diskette_machine.h"
#include "platform/bios/diskette_status.h"
#include "platform/bios/interrupt_vector_table.h"

namespace duvo::bios {
namespace {

using fixtures::DisketteMachine;

// A hook installed as real-mode code installs one: it keeps the old vector, stands at an address of
// its own and chains to the old vector's address with the registers as it got them.
struct LoggingHook {
    // The vector as it was before this hook went in. Writing it back unhooks this hook and every
    // hook installed after it.
    FarPointer saved;

    LoggingHook(Bios& bios, FarPointer at, std::string name, std::vector<std::string>& log) {
        saved = GetVector(bios.memory(), kVectorDiskette);
        // The handler captures bios and log by reference, so both must outlive every interrupt
        // that reaches this hook. `previous` is a copy made at install time.
        bios.dispatcher().Register(at, [&bios, name, &log, previous = saved](Registers& registers) {
            log.push_back(name + " sees " + std::to_string(registers.ah()));
            bios.dispatcher().Call(previous, registers);
            log.push_back(name + " passes back " + std::to_string(registers.ah()));
        });
        // The vector is changed only after Register, so an interrupt never finds this address
        // without a handler.
        SetVector(bios.memory(), kVectorDiskette, at);
    }
};

TEST(InterruptHooks, TwoHooksSeeAndPassRequestsUntilTheirVectorsAreRestored) {
    DisketteMachine machine;
    std::vector<std::string> log;
    // Inner goes in first, so outer's saved vector is inner's address and a request runs outer,
    // then inner, then the ROM handler.
    const LoggingHook inner(machine.bios, FarPointer{0x3000, 0x0010}, "inner", log);
    const LoggingHook outer(machine.bios, FarPointer{0x3000, 0x0020}, "outer", log);

    Registers result = machine.Int13(kFunctionRead, 2);
    EXPECT_EQ(result.ah(), kStatusTimeout);
    EXPECT_EQ(log, (std::vector<std::string>{"outer sees 2", "inner sees 2", "inner passes back 128",
                                             "outer passes back 128"}));

    log.clear();
    // Restoring outer's saved vector points it back at inner, which unhooks outer alone.
    SetVector(machine.bios.memory(), kVectorDiskette, outer.saved);
    result = machine.Int13(kFunctionRead, 0, 0, 0, 1, 1);
    EXPECT_EQ(result.ah(), kStatusOk);
    EXPECT_EQ(log, (std::vector<std::string>{"inner sees 2", "inner passes back 0"}));

    log.clear();
    SetVector(machine.bios.memory(), kVectorDiskette, inner.saved);
    // Inner saved the original ROM handler address, so the chain is now empty.
    EXPECT_EQ(GetVector(machine.bios.memory(), kVectorDiskette), kDisketteHandlerAddress);
    machine.Int13(kFunctionRead, 0, 0, 0, 1, 1);
    // Both handlers are still registered, but no vector leads to them, so neither runs.
    EXPECT_TRUE(log.empty());
}

TEST(InterruptHooks, HookMayAnswerWithoutChaining) {
    DisketteMachine machine;
    const std::vector<std::uint8_t> before = machine.diskA().At(0, 0).sectors[0].data;
    // This handler answers writes itself and never calls the old vector, so no request reaches the
    // ROM handler while it is hooked.
    machine.bios.dispatcher().Register(FarPointer{0x3000, 0}, [](Registers& registers) {
        if (registers.ah() != kFunctionWrite) return;
        registers.setAh(kStatusWriteProtected);
        registers.setCarry(true);
    });
    SetVector(machine.bios.memory(), kVectorDiskette, FarPointer{0x3000, 0});

    const Registers result = machine.Int13(kFunctionWrite, 0, 0, 0, 1, 1);
    EXPECT_EQ(result.ah(), kStatusWriteProtected);
    EXPECT_TRUE(result.carry());
    EXPECT_EQ(machine.diskA().At(0, 0).sectors[0].data, before);
    EXPECT_FALSE(machine.driveA.dirty());
}

TEST(InterruptDispatcher, HandlerIsFoundByItsLinearAddress) {
    RealModeMemory memory;
    InterruptDispatcher dispatcher(memory);
    int calls = 0;
    // F000:EC59, FEC5:0009 and FEC0:0059 all give the same linear address: F0000+EC59 = FEC50+0009
    // = FEC00+0059 = FEC59.
    dispatcher.Register(FarPointer{0xF000, 0xEC59}, [&](Registers&) { ++calls; });
    Registers registers;
    EXPECT_TRUE(dispatcher.Call(FarPointer{0xFEC5, 0x0009}, registers));
    SetVector(memory, 0x40, FarPointer{0xFEC0, 0x0059});
    EXPECT_TRUE(dispatcher.Interrupt(0x40, registers));
    EXPECT_EQ(calls, 2);
    // On success the dispatcher leaves carry as the handler left it.
    EXPECT_FALSE(registers.carry());
}

TEST(InterruptDispatcher, VectorToWhereNothingStandsIsReportedNotRun) {
    DisketteMachine machine;
    Registers registers;
    registers.ax = 0x0201;
    // An unused vector (0000:0000) and one that points at data.
    EXPECT_FALSE(machine.bios.Interrupt(0x21, registers));
    EXPECT_TRUE(registers.carry());
    registers.setCarry(false);
    EXPECT_FALSE(machine.bios.Interrupt(kVectorDisketteParameters, registers));
    EXPECT_TRUE(registers.carry());
    // A failed dispatch leaves AX untouched.
    EXPECT_EQ(registers.ax, 0x0201);

    // A hook that removed itself while its vector still points there.
    machine.bios.dispatcher().Register(FarPointer{0x3000, 0}, [](Registers&) {});
    SetVector(machine.bios.memory(), kVectorDiskette, FarPointer{0x3000, 0});
    machine.bios.dispatcher().Unregister(FarPointer{0x3000, 0});
    // Unregistering alone is enough to make the vector dead, even though its contents are
    // unchanged.
    EXPECT_FALSE(machine.bios.Interrupt(kVectorDiskette, registers));
}

TEST(InterruptDispatcher, HandlerMayUnregisterItselfWhileRunning) {
    RealModeMemory memory;
    InterruptDispatcher dispatcher(memory);
    const FarPointer at{0x3000, 0};
    std::string seen = "before";
    // The lambda reads its capture after unregistering itself, so Call must keep the handler
    // object alive until it returns.
    dispatcher.Register(at, [&, text = std::string("still here")](Registers&) {
        dispatcher.Unregister(at);
        seen = text;
    });
    Registers registers;
    EXPECT_TRUE(dispatcher.Call(at, registers));
    EXPECT_EQ(seen, "still here");
    EXPECT_FALSE(dispatcher.Call(at, registers));
}

}  // namespace
}  // namespace duvo::bios
