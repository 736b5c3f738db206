#pragma once

// A machine to recognise disks on: the DOS layer over the drive map (A: a 2.88 meg drive, which reads
// every density), the host bridge started over it with the disk engine, and the drive's unit probed.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/host_bridge.h"
#include "platform/dos/dos_machine.h"
#include "platform/floppy/medium.h"
#include "recognition/disk_recognition.h"

namespace duvo::recognition::test {

struct RecognitionBench {
    explicit RecognitionBench(int dosVersion = 7);

    // Puts the disk kept in a medium file (raw or track image) into A:.
    void Insert(const std::filesystem::path& file);
    // Writes the bytes as a raw image in the home folder and puts it into A:.
    void InsertRaw(const std::vector<std::uint8_t>& image, const std::string& name = "disk.img");
    // Keeps the medium in a track image in the home folder and puts it into A:.
    void InsertMedium(const floppy::Medium& medium, const std::string& name = "disk.dti");
    void Eject();

    // Recognition of A: into `result`, with `sectorSize` as the advanced copy's size code.
    int Recognise(RecognitionOptions options = {});
    // Interrupt 13h reads (function 02h) made for A: since the log was started.
    int DisketteReads() const;

    dos::test::DosMachine dosMachine;
    std::optional<engine::HostBridge> bridge;
    std::vector<int> events;  // the checkpoints recognition logged
    RecognitionResult result;
    int sectorSize = 2;
};

// The bytes of a file, for images made by tools.
std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& file);

}  // namespace duvo::recognition::test
