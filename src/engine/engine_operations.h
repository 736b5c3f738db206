#pragma once

#include "engine/engine_module.h"
#include "platform/bios/registers.h"

namespace duvo::engine {

// The DiskEngine's operations: the native code at the module's entry points. Each takes its inputs
// in registers and returns its result in registers and in the EngineBlock.
//
//   ProbeBiosUnit    DL DOS drive (0 = A:), ES:BX a scratch buffer of one sector for DOS's absolute
//                    read (a read the cache answers lands there, never in the engine)
//                    -> BIOS unit field
//   QueryDriveKind   DL DOS drive (0 = A:)                      -> drive kind field
//   ZeroBuffer       ES:DI buffer, CX words
//   BiosCall         the interrupt 13h request: AH function, AL count, CH cylinder, CL sector,
//                    DH head, DL unit, ES:BX buffer; sectors per track from the EngineBlock
//                    -> AX status
//   BiosCallRetry    as BiosCall                                -> AX status of the last attempt
//   FormatTrack      AL sectors per track, AH size code, BL gap, BH fill byte, CH cylinder, DH head,
//                    DL unit; sector numbers and size codes from the AddressFieldList
//                    -> AX status
//   BiosCallSized    as BiosCall, SI the sector size code (low byte)  -> AX status
//   BiosCallRaw      as BiosCall                                -> the registers the BIOS returned
//   SetTrackAddress  CH cylinder, DH head
//   InstallEotGuard, RemoveEotGuard, the two empty entries: no inputs
//   LockDrive        BL BIOS unit, BH lock level, DX permissions
//   UnlockDrive      BL BIOS unit
//
// Registers not named as results come back as they went in.

void ProbeBiosUnit(EngineModule& engine, bios::Registers& registers);
void QueryDriveKind(EngineModule& engine, bios::Registers& registers);
void ZeroBuffer(EngineModule& engine, bios::Registers& registers);
void BiosCall(EngineModule& engine, bios::Registers& registers);
void BiosCallRetry(EngineModule& engine, bios::Registers& registers);
void FormatTrack(EngineModule& engine, bios::Registers& registers);
void BiosCallSized(EngineModule& engine, bios::Registers& registers);
void BiosCallRaw(EngineModule& engine, bios::Registers& registers);
void SetTrackAddress(EngineModule& engine, bios::Registers& registers);
void InstallEotGuard(EngineModule& engine, bios::Registers& registers);
void RemoveEotGuard(EngineModule& engine, bios::Registers& registers);
void LockDrive(EngineModule& engine, bios::Registers& registers);
void UnlockDrive(EngineModule& engine, bios::Registers& registers);

// The two hooks on interrupt 13h; each stands at its own address in the module.
void EotGuard(EngineModule& engine, bios::Registers& registers);
void ProbeHandler(EngineModule& engine, bios::Registers& registers);

}  // namespace duvo::engine
