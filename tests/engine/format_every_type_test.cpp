/*
 * Formats one track of every known disk type through the host bridge the way a format driver
 * would, then reads the track back. For each type, a drive kind that offers the type is chosen and
 * a blank disk is mounted. The test then locks the drive, loads the catalogue's sector order into
 * the engine block, and sets the base media type through interrupt 13h. Finally it formats head 1
 * of the last cylinder and checks both the sector IDs laid down and that a whole-track read
 * returns only the fill byte.
 */
#include <gtest/gtest.h>

#include <vector>

#include "disk_formats/disk_catalogue.h"
#include "disk_formats/disk_type_table.h"
#include "disk_formats/drive_kind_table.h"
#include "engine/bios_spy.h"
#include "engine/bridge_machine.h"
#include "engine/host_bridge.h"
#include "platform/bios/diskette_function.h"
#include "platform/bios/interrupt_vector_table.h"

namespace duvo::engine {
namespace {

using fixtures::BiosSpy;
using fixtures::BridgeMachine;

constexpr std::uint8_t kFill = 0xF6;

// The first drive kind whose type list offers the type.
floppy::DriveKind KindFor(disk_formats::DiskType type) {
    // Kinds are tried in enum order, so a type offered by several kinds is tested on the lowest
    // one.
    for (int kind = 0; kind < floppy::kDriveKindCount; ++kind) {
        const auto driveKind = static_cast<floppy::DriveKind>(kind);
        for (int position = 0; position < disk_formats::TypeCount(driveKind); ++position) {
            if (disk_formats::TypeAt(driveKind, position) == type) return driveKind;
        }
    }
    // A type no kind lists falls back to the 2.88 meg kind.
    return floppy::DriveKind::k2880;
}

// As the format driver does it: lock, the type's sector order in the list, the base media type, then
// the last cylinder's head 1 formatted and read back whole.
TEST(FormatEveryType, OneTrackAtItsGapFillAndSectorOrderReadsBackWhole) {
    const disk_formats::DiskCatalogue catalogue;
    for (const disk_formats::DiskType type : disk_formats::kAllDiskTypes) {
        SCOPED_TRACE(disk_formats::DiskTypeName(type));
        const disk_formats::DiskTypeRow& row = disk_formats::DiskTypeRowOf(type);
        const floppy::DriveKind kind = KindFor(type);
        BridgeMachine machine({fixtures::DriveWithBlankDisk(kind)});
        machine.AddFloppy('A', kind, 0);
        // Start must succeed, meaning no failure is returned; probing then fills in the unit
        // before the lock.
        ASSERT_FALSE(machine.bridge.Start().has_value());
        HostBridge& bridge = machine.bridge;
        bridge.ProbeUnit(0, {});
        bridge.LockDrive(0);

        const disk_formats::TrackSectorOrder order = catalogue.SectorOrderOf(type);
        const auto spt = static_cast<std::uint8_t>(order.count);
        // Size code 2 gives 512-byte sectors; the count pushed into the block must match the
        // entries filled so the engine lays exactly this order.
        for (int index = 0; index < order.count; ++index)
            bridge.block().SetAddressField(index, order.numbers[index], 2);
        bridge.block().Set(BlockField::kSectorsPerTrack, spt);
        bridge.PushBlock();
        // Set media type uses the type's base geometry, not the track being formatted; AH 0
        // afterwards means the BIOS accepted it.
        bios::Registers media = bridge.frame().registers();
        media.setAh(bios::kFunctionSetMediaType);
        media.setCh(static_cast<std::uint8_t>(row.baseLastCylinder));
        media.setCl(static_cast<std::uint8_t>(row.baseSectorsPerTrack));
        media.setDl(0);
        bridge.frame().setRegisters(media);
        bridge.Interrupt(bios::kVectorDiskette);
        ASSERT_EQ(bridge.frame().registers().ah(), 0);

        // The spy starts after the media request, so the last request it holds belongs to the
        // format.
        BiosSpy spy(machine.bios);
        // Cylinders are zero-based, so the last one is cylinders-1.
        const auto cylinder = static_cast<std::uint8_t>(row.cylinders - 1);
        ClearCallFrame(bridge.frame(), 0);
        const TrackFormat track{.cylinder = cylinder,
                                .head = 1,
                                .fill = kFill,
                                .sizeCode = 2,
                                .sectorsPerTrack = spt,
                                .gap = static_cast<std::uint8_t>(catalogue.FormatGap(type)),
                                .unit = 0};
        ASSERT_EQ(bridge.FormatTrack(track), kEngineOk);
        EXPECT_EQ(spy.Last().table.formatGapLength, catalogue.FormatGap(type));
        EXPECT_EQ(spy.Last().table.formatFillByte, kFill);

        const floppy::Track& laid = machine.Drive(0)->medium()->At(cylinder, 1);
        ASSERT_EQ(laid.sectors.size(), order.count);
        for (int index = 0; index < order.count; ++index) {
            // Sectors must be laid in the catalogue's order, and each carries the last cylinder,
            // head 1 and size code 2.
            EXPECT_EQ(laid.sectors[index].id, (floppy::SectorId{cylinder, 1, order.numbers[index], 2}));
        }

        // The read starts at sector 1 of the formatted track and asks for all spt sectors at
        // offset 0, through the engine's retrying disk call.
        bios::Registers read = bridge.frame().registers();
        read.setAh(bios::kFunctionRead);
        read.setAl(spt);
        read.setCh(cylinder);
        read.setCl(1);
        read.setDh(1);
        read.setDl(0);
        read.bx = 0;
        bridge.frame().setRegisters(read);
        EXPECT_EQ(bridge.CallEngineDisk(EngineDiskKind::kRetry), kEngineOk);
        // Every byte of the spt*512 bytes read must be the fill byte, which shows no sector was
        // missed or doubled.
        EXPECT_EQ(machine.TrackBufferBytes(spt * 512u), std::vector<std::uint8_t>(spt * 512u, kFill));
        bridge.UnlockDrive(0);
        bridge.Exit();
    }
}

}  // namespace
}  // namespace duvo::engine
