/*
 * Stands in for DOS in tests: it registers handlers for interrupts 21h, 25h and 2Fh with the BIOS
 * dispatcher and points those vectors at them. Each request is appended to the public log as a
 * short line, and only the few answers the engine and the host bridge use are filled in. Per-drive
 * state lives in the drives map, keyed by zero-based DOS drive number. Absolute reads are turned
 * into one BIOS read through vector 13h, so any hook installed on that vector sees them. The cache
 * interface on 2Fh/4A10h turns bits in each drive's cacheStatus on and off.
 */
#include "engine/fake_dos.h"

#include <cstdio>

#include "platform/bios/diskette_function.h"
#include "platform/bios/far_pointer.h"
#include "platform/bios/interrupt_vector_table.h"

namespace duvo::engine::fixtures {

namespace {

// DOS lives below the conventional-memory blocks.
constexpr bios::FarPointer kDosEntry{0x0070, 0x0100};
// Each handler gets its own entry address below the conventional-memory blocks, so the dispatcher
// can tell the three apart.
constexpr bios::FarPointer kAbsoluteReadEntry{0x0070, 0x0200};
constexpr bios::FarPointer kMultiplexEntry{0x0070, 0x0300};
constexpr std::uint16_t kInvalidDrive = 0x000F;
constexpr std::uint8_t kCachedByte = 0xCA;

// Reports failure the DOS way: the error code in AX and the carry flag set.
void Fail(bios::Registers& registers, std::uint16_t error) {
    registers.ax = error;
    registers.setCarry(true);
}

}  // namespace

// Formats a value as upper-case hex zero-padded to the given width, for example Hex(0x1E) gives
// "1E" and Hex(0x4A10, 4) gives "4A10".
std::string Hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

FakeDos::FakeDos(bios::Bios& bios) : bios_(bios) {
    bios.dispatcher().Register(kDosEntry, [this](bios::Registers& registers) { Dos(registers); });
    bios.dispatcher().Register(kAbsoluteReadEntry,
                               [this](bios::Registers& registers) { AbsoluteRead(registers); });
    bios.dispatcher().Register(kMultiplexEntry, [this](bios::Registers& registers) { Multiplex(registers); });
    bios::SetVector(bios.memory(), 0x21, kDosEntry);
    bios::SetVector(bios.memory(), 0x25, kAbsoluteReadEntry);
    bios::SetVector(bios.memory(), 0x2F, kMultiplexEntry);
}

// Returns null for a drive number the map lacks, and callers turn that into a failure.
FakeDosDrive* FakeDos::Drive(int dosDrive) {
    const auto found = drives.find(dosDrive);
    return found == drives.end() ? nullptr : &found->second;
}

void FakeDos::Dos(bios::Registers& registers) {
    // Carry starts clear, so every recognised function succeeds unless it fails explicitly.
    registers.setCarry(false);
    const std::string drive = std::to_string(registers.dl());
    switch (registers.ah()) {
        case 0x1C:
            log.push_back("allocation information " + drive);
            return;
        case 0x25:
            log.push_back("set vector " + Hex(registers.al()));
            bios::SetVector(bios_.memory(), registers.al(), {registers.ds, registers.dx});
            return;
        case 0x30:
            log.push_back("version");
            registers.ax = version;
            return;
        case 0x32:
            log.push_back("drive parameter block " + drive);
            return;
        case 0x35: {
            log.push_back("get vector " + Hex(registers.al()));
            const bios::FarPointer vector = bios::GetVector(bios_.memory(), registers.al());
            registers.es = vector.segment;
            registers.bx = vector.offset;
            return;
        }
        case 0x36:
            log.push_back("free space " + drive);
            registers.ax = 1;
            registers.bx = 2000;
            registers.cx = 512;
            registers.dx = 2847;
            return;
    }
    // IOCTL and the reset-drive call are checked on the full AX, because their AH values are not
    // handled in the switch.
    if (registers.ax == 0x440D) return Ioctl(registers);
    if (registers.ax == 0x710D) {
        log.push_back("reset drive " + std::to_string(registers.dx) + " flags " +
                      std::to_string(registers.cx));
        return;
    }
    // Any other function is logged with its AX and fails with error 1.
    log.push_back("int 21 " + Hex(registers.ax, 4));
    Fail(registers, 1);
}

void FakeDos::Ioctl(bios::Registers& registers) {
    const std::uint8_t bl = static_cast<std::uint8_t>(registers.bx);
    switch (registers.cx) {
        case 0x0860: {
            log.push_back("device parameters " + std::to_string(bl));
            // BL is one-based here (1 = A:), while the drives map is zero-based.
            const FakeDosDrive* drive = Drive(bl - 1);
            if (drive == nullptr) return Fail(registers, kInvalidDrive);
            // Only device type at byte 1 and the default sectors per track at byte 20 are filled;
            // the rest of the caller's block is left as it was.
            const std::uint32_t block = bios::FarPointer{registers.ds, registers.dx}.Linear();
            bios_.memory().WriteByte(block + 1, drive->deviceType);
            bios_.memory().WriteWord(block + 20, drive->defaultSectorsPerTrack);
            return;
        }
        case 0x084B:
            log.push_back("lock unit " + std::to_string(bl) + " level " + std::to_string(registers.bx >> 8) +
                          " permissions " + std::to_string(registers.dx));
            return;
        case 0x086B:
            log.push_back("unlock unit " + std::to_string(bl));
            return;
    }
    // Any other IOCTL code fails without being logged.
    Fail(registers, 1);
}

// As DOS's floppy driver: the run of sectors becomes one BIOS read through vector 13h.
void FakeDos::AbsoluteRead(bios::Registers& registers) {
    log.push_back("absolute read " + std::to_string(registers.al()) + " sector " +
                  std::to_string(registers.dx) + " count " + std::to_string(registers.cx));
    // AL is zero-based here, unlike BL in the IOCTL handler.
    const FakeDosDrive* drive = Drive(registers.al());
    if (drive == nullptr) return Fail(registers, kInvalidDrive);
    const bios::FarPointer buffer{registers.ds, registers.bx};
    // When the cache answers, the buffer is filled with CX*512 bytes of kCachedByte and the BIOS
    // is never asked.
    if (cacheAnswersReads) {
        for (std::uint32_t byte = 0; byte < registers.cx * 512u; ++byte) {
            bios_.memory().WriteByte(buffer.Linear() + byte, kCachedByte);
        }
        registers.setCarry(false);
        return;
    }
    // The conversion assumes two heads. Sector 19 with 21 per track gives cylinder 19/42 = 0, head
    // 19/21%2 = 0 and sector 19%21+1 = 20. The count goes in AL whole, so a run past the end of
    // the track is left to the BIOS's end-of-track setting.
    const int sector = registers.dx;
    const int spt = drive->sectorsPerTrack;
    bios::Registers read;
    read.setAh(bios::kFunctionRead);
    read.setAl(static_cast<std::uint8_t>(registers.cx));
    read.setCh(static_cast<std::uint8_t>(sector / (2 * spt)));
    read.setDh(static_cast<std::uint8_t>(sector / spt % 2));
    read.setCl(static_cast<std::uint8_t>(sector % spt + 1));
    read.setDl(drive->biosUnit);
    read.es = buffer.segment;
    read.bx = buffer.offset;
    bios_.Interrupt(bios::kVectorDiskette, read);
    // Only the carry flag of the BIOS read is passed back; AX keeps what the caller sent.
    registers.setCarry(read.carry());
}

void FakeDos::Multiplex(bios::Registers& registers) {
    switch (registers.ax) {
        case 0x1681:
            log.push_back("begin critical section");
            return;
        case 0x1682:
            log.push_back("end critical section");
            return;
        case 0x4A10:
            return Cache(registers);
    }
    // Unknown multiplex functions are logged but do not fail, since carry is not touched.
    log.push_back("int 2F " + Hex(registers.ax, 4));
}

void FakeDos::Cache(bios::Registers& registers) {
    switch (registers.bx) {
        case 0x0000:
            log.push_back("cache check");
            // The check answers only when a cache is installed and the caller passes the expected
            // value in CX.
            if (cacheInstalled && registers.cx == 0xEBAB) registers.ax = 0xBABE;
            return;
        case 0x0001:
            log.push_back("cache commit");
            return;
        case 0x0002:
            log.push_back("cache reset");
            return;
        case 0x0003:
            break;
        default:
            log.push_back("cache " + Hex(registers.bx, 4));
            return;
    }
    // For request 3 the drive number comes in BP and the operation in DL.
    log.push_back("cache " + std::to_string(registers.bp) + " request " + Hex(registers.dl()));
    FakeDosDrive* drive = Drive(registers.bp);
    if (!cacheInstalled || drive == nullptr) return;
    constexpr std::uint8_t kReadOff = 0x80;
    constexpr std::uint8_t kWriteOff = 0x40;
    std::uint8_t& status = drive->cacheStatus;
    // DL 1 clears the read-off bit and 2 sets it; 3 clears the write-off bit and 4 sets it; any
    // other DL, such as 0, only reports. For example, starting from 00h, requests 02 and then 04
    // leave C0h.
    switch (registers.dl()) {
        case 1:
            status = static_cast<std::uint8_t>(status & ~kReadOff);
            break;
        case 2:
            status = static_cast<std::uint8_t>(status | kReadOff);
            break;
        case 3:
            status = static_cast<std::uint8_t>(status & ~kWriteOff);
            break;
        case 4:
            status = static_cast<std::uint8_t>(status | kWriteOff);
            break;
    }
    // The status after the change is returned in DL, which is how the bridge reads what was on
    // before it changes it.
    registers.setDl(status);
}

}  // namespace duvo::engine::fixtures
