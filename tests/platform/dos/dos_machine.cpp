/*
 * Sets up and drives a DOS machine for tests: shell helpers run mkfs.fat and mtools through popen
 * to build FAT images and read files back, FloppyAndFolderIni writes the drive map text, and
 * DosMachine ties a temporary home, the loaded map, a BIOS over the map's floppy units and the DOS
 * layer together. The constructor only writes files, and Start must run before any call that
 * touches the BIOS or DOS. LogDiskette puts a recording hook in front of the current interrupt 13h
 * handler, and ReadFile and WriteFile open, transfer and close through the DOS layer.
 */
#include "dos_machine.h"

#include <stdio.h>

#include <array>

#include "platform/bios/interrupt_vector_table.h"

namespace duvo::dos::test {

namespace {

// Address under which the logging handler is registered in the BIOS dispatcher, then set as the
// interrupt 13h vector.
constexpr bios::FarPointer kLogHook{0xE000, 0x0010};

std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

}  // namespace

ToolRun RunTool(const std::string& command) {
    ToolRun run;
    // Stderr is merged into the pipe so a failing tool's message lands in output.
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    // If the pipe cannot open, exitCode stays -1 and output stays empty.
    if (pipe == nullptr) return run;
    std::array<char, 4096> chunk;
    std::size_t n = 0;
    while ((n = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0) run.output.append(chunk.data(), n);
    const int status = ::pclose(pipe);
    // A command that did not exit normally, such as one killed by a signal, reports -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

bool MakeImage(const std::filesystem::path& file, const std::string& arguments, int kilobytes) {
    return RunTool("mkfs.fat -C " + arguments + " " + Quoted(file) + " " + std::to_string(kilobytes))
               .exitCode == 0;
}

bool McopyIn(const std::filesystem::path& image, const std::filesystem::path& host,
             const std::string& dosPath) {
    return RunTool("MTOOLS_SKIP_CHECK=1 mcopy -o -i " + Quoted(image) + " " + Quoted(host) + " '" + dosPath +
                   "'")
               .exitCode == 0;
}

std::string McopyOut(const std::filesystem::path& image, const std::string& dosPath) {
    const ToolRun run = RunTool("MTOOLS_SKIP_CHECK=1 mtype -i " + Quoted(image) + " '" + dosPath + "'");
    return run.exitCode == 0 ? run.output : std::string{};
}

std::string PatternBytes(std::size_t length, unsigned seed) {
    std::string bytes(length, '\0');
    // The i/512*13 term shifts each sector's bytes: 512*7 = 3584 is a multiple of 256, so without
    // it byte 512 would repeat byte 0; with seed 0 byte 0 is 0 and byte 512 is 13.
    for (std::size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 512 * 13 + seed) & 0xFF);
    return bytes;
}

std::string FloppyAndFolderIni(const std::string& disk, int dosVersion, int diskCache) {
    return "[General]\nDosVersion=" + std::to_string(dosVersion) +
           "\nDiskCache=" + std::to_string(diskCache) + "\n[A:]\nType=floppy\nKind=2880\nDisk=" + disk +
           "\n[C:]\nType=fixed\nFolder=drive_c\n";
}

DosMachine::DosMachine(const std::string& drivesIni) {
    std::filesystem::create_directories(home / "drive_c");
    WriteText(home / drives::kDriveMapFileName, drivesIni);
}

DosMachine::~DosMachine() {
    dosLayer.reset();
}

void DosMachine::Start() {
    // The map is read from the DRIVES.INI the constructor wrote, so a second Start picks up a new
    // image.
    loaded = std::make_unique<drives::LoadedDriveMap>(drives::DriveMap::Load(home.path()));
    bios::DisketteServices::Drives units{};
    for (int unit = 0; unit < bios::kDisketteUnits; ++unit) units[unit] = loaded->map.FloppyAtUnit(unit);
    machine = std::make_unique<bios::Bios>(units);
    // DOS is built over the BIOS and map just made; Install must follow before any interrupt
    // reaches it.
    dosLayer = std::make_unique<Dos>(*machine, loaded->map);
    dosLayer->Install();
}

bios::Registers DosMachine::Int(std::uint8_t vector, bios::Registers registers) {
    // Registers go in by value and come back as the handler left them.
    machine->Interrupt(vector, registers);
    return registers;
}

bios::FarPointer DosMachine::PutString(const std::string& text, std::uint16_t offset) {
    const bios::FarPointer at{kBuffer.segment, offset};
    // Running to i == size writes the terminating zero.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        machine->memory().WriteByte(at.Linear() + static_cast<std::uint32_t>(i),
                                    i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0);
    }
    return at;
}

std::vector<std::uint8_t> DosMachine::Bytes(bios::FarPointer at, std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    machine->memory().ReadBlock(at.Linear(), bytes);
    return bytes;
}

DisketteRequestLog& DosMachine::LogDiskette() {
    // Each call replaces the log; the hook reaches it through this, so requests land in whichever
    // log is current.
    log = std::make_unique<DisketteRequestLog>();
    // The old vector is captured now so each logged request is passed to the handler that was
    // there, and still reaches the disk.
    const bios::FarPointer saved = bios::GetVector(machine->memory(), bios::kVectorDiskette);
    machine->dispatcher().Register(kLogHook, [this, saved](bios::Registers& r) {
        log->requests.push_back({r.ah(), r.dl(), r.ch(), r.cl(), r.dh(), r.al()});
        machine->dispatcher().Call(saved, r);
    });
    bios::SetVector(machine->memory(), bios::kVectorDiskette, kLogHook);
    return *log;
}

DosError DosMachine::ReadFile(const std::string& path, std::string& bytes) {
    DosHandle handle = 0;
    if (DosError error = dosLayer->Open(path, fat::OpenAccess::kRead, handle); error != kDosOk) return error;
    bytes.clear();
    // The file is read in 7000-byte chunks until one comes back short; a 14000-byte file takes
    // three reads, the last returning 0.
    std::vector<std::uint8_t> chunk(7000);
    for (;;) {
        std::uint32_t done = 0;
        if (DosError error = dosLayer->Read(handle, chunk, done); error != kDosOk) {
            // On a read error the handle is still closed, but the read error is returned.
            dosLayer->Close(handle);
            return error;
        }
        bytes.append(chunk.begin(), chunk.begin() + done);
        if (done < chunk.size()) break;
    }
    return dosLayer->Close(handle);
}

DosError DosMachine::WriteFile(const std::string& path, const std::string& bytes, std::uint8_t attributes) {
    DosHandle handle = 0;
    if (DosError error = dosLayer->Create(path, attributes, handle); error != kDosOk) return error;
    std::uint32_t done = 0;
    const DosError written =
        dosLayer->Write(handle, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, done);
    // The handle is closed whatever the write did; a write error wins, then a short write becomes
    // kDosWriteFault, then the close result.
    const DosError closed = dosLayer->Close(handle);
    if (written != kDosOk) return written;
    if (done != bytes.size()) return kDosWriteFault;
    return closed;
}

void DosMachine::SaveDisks() {
    loaded->map.FlushAll();
}

}  // namespace duvo::dos::test
