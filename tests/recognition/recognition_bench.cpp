/*
 * Recognises whatever disk is in A: of a test DOS machine. The constructor starts the machine,
 * builds the host bridge over its BIOS, starts the bridge and probes unit 0. The Insert helpers
 * write an image into the machine's home folder and map it to A:, and Eject unmaps it. Recognise
 * then runs recognition on drive index 0 with the bench's sectorSize and result, and appends each
 * checkpoint to events.
 */
#include "recognition/recognition_bench.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/bios/diskette_function.h"
#include "platform/floppy/media_file.h"

namespace duvo::recognition::test {

RecognitionBench::RecognitionBench(int dosVersion)
    : dosMachine(dos::test::FloppyAndFolderIni("", dosVersion)) {
    dosMachine.Start();
    dos::Dos& dos = dosMachine.dos();
    // The callback asks DOS for the drive's type on every call; removable drives map to kRemovable
    // and any other type to kNone.
    bridge.emplace(dosMachine.bios(), [&dos](int drive) {
        return dos.DriveTypeOf(drive) == dos::DosDriveType::kRemovable ? engine::DriveType::kRemovable
                                                                       : engine::DriveType::kNone;
    });
    // A value returned from Start fails the test.
    EXPECT_FALSE(bridge->Start().has_value());
    // Unit 0 is the drive that Recognise and DisketteReads use.
    bridge->ProbeUnit(0, {});
}

void RecognitionBench::Insert(const std::filesystem::path& file) {
    const drives::DriveMapResult inserted = dosMachine.map().Insert('A', file);
    ASSERT_TRUE(inserted.ok()) << inserted.message;
}

void RecognitionBench::InsertRaw(const std::vector<std::uint8_t>& image, const std::string& name) {
    const std::filesystem::path file = dosMachine.home / name;
    // Truncating keeps a shorter image from leaving an earlier image's tail in a file of the same
    // name.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    // A raw image and a track image both end up in A: through the same drive-map Insert.
    Insert(file);
}

void RecognitionBench::InsertMedium(const floppy::Medium& medium, const std::string& name) {
    const std::filesystem::path file = dosMachine.home / name;
    const floppy::MediaFileResult saved = floppy::SaveMediumFile(medium, file);
    ASSERT_TRUE(saved.ok()) << saved.message;
    Insert(file);
}

void RecognitionBench::Eject() {
    ASSERT_TRUE(dosMachine.map().Eject('A').ok());
}

int RecognitionBench::Recognise(RecognitionOptions options) {
    const RecognitionMachine machine{*bridge, dosMachine.bios().memory(), dosMachine.dos(),
                                     [this](int event) { events.push_back(event); }};
    // Recognise writes into result and may change sectorSize through the references it is given.
    return recognition::Recognise(machine, 0, options, sectorSize, result);
}

int RecognitionBench::DisketteReads() const {
    // Without a started log, no reads are counted; with one, only function 02h requests for unit 0
    // count.
    if (!dosMachine.log) return 0;
    return static_cast<int>(std::count_if(dosMachine.log->requests.begin(), dosMachine.log->requests.end(),
                                          [](const dos::test::DisketteRequestLog::Request& r) {
                                              return r.function == bios::kFunctionRead && r.unit == 0;
                                          }));
}

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The whole file is read as bytes into the vector; a file that cannot be opened gives an empty
    // vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace duvo::recognition::test
