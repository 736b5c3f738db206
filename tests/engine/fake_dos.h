#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/bios/bios.h"
#include "platform/bios/registers.h"

namespace duvo::engine::fixtures {

// What the fake DOS knows of one drive.
struct FakeDosDrive {
    std::uint8_t biosUnit = 0;    // the unit its block driver asks the BIOS for
    std::uint8_t deviceType = 7;  // get device parameters, byte 1
    std::uint16_t defaultSectorsPerTrack = 18;
    int sectorsPerTrack = 18;         // how absolute reads find their track
    std::uint8_t cacheStatus = 0x00;  // bit 7 read caching off, bit 6 write caching off
};

// Answers interrupts 21h, 25h and 2Fh as our DOS layer does (docs/dos-interrupts.md), as far as the
// engine and the host bridge ask, and writes down every request in a log of short lines.
class FakeDos {
  public:
    explicit FakeDos(bios::Bios& bios);

    std::map<int, FakeDosDrive> drives;  // by DOS drive number, 0 = A:
    std::uint8_t version = 7;
    bool cacheInstalled = true;
    bool cacheAnswersReads = false;  // absolute reads come from the cache, with no BIOS request
    std::vector<std::string> log;

  private:
    void Dos(bios::Registers& registers);
    void Ioctl(bios::Registers& registers);
    void AbsoluteRead(bios::Registers& registers);
    void Multiplex(bios::Registers& registers);
    void Cache(bios::Registers& registers);
    FakeDosDrive* Drive(int dosDrive);

    bios::Bios& bios_;
};

std::string Hex(unsigned value, int digits = 2);

}  // namespace duvo::engine::fixtures
