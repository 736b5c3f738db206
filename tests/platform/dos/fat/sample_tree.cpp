/*
 * Builds one fixed tree of directories, files and a volume label, either through mtools commands
 * on an image file or through FatVolume calls, so the tests can check each writer against the
 * other reader. File bytes come from the path alone, so both routes produce the same content. The
 * helpers convert between slash paths, 11-byte directory names, display names and packed DOS
 * stamps. SampleDirectories lists parents first, so creating directories in list order always
 * finds the parent.
 */
#include "platform/dos/fat/sample_tree.h"

#include <filesystem>

#include "platform/dos/api/dos_attributes.h"
#include "platform/dos/fat/mtools.h"
#include "support/temp_folder.h"

namespace duvo::dos::fat::test {
namespace {

constexpr int kSubFiles = 20;  // more than the 16 entries of a 512-byte cluster

std::string Quote(const std::string& text) {
    return "'" + text + "'";
}

}  // namespace

// The fields follow the packed DOS layout. The date holds years since 1980 in bits 9–15, the month
// in bits 5–8 and the day in bits 0–4. The time holds the hour in bits 11–15, minutes in bits 5–10
// and two-second units in bits 0–4. timegm reads the result as UTC whatever TZ is. Example: a year
// field of 18 gives tm_year 98.
std::time_t ToUnixTime(DosTimestamp stamp) {
    std::tm parts{};
    parts.tm_year = (stamp.date >> 9) + 80;
    parts.tm_mon = (stamp.date >> 5 & 0x0F) - 1;
    parts.tm_mday = stamp.date & 0x1F;
    parts.tm_hour = stamp.time >> 11;
    parts.tm_min = stamp.time >> 5 & 0x3F;
    parts.tm_sec = (stamp.time & 0x1F) * 2;
    return ::timegm(&parts);
}

std::vector<std::string> SampleDirectories() {
    return {"SUB", "SUB/DEEP", "EMPTYDIR"};
}

std::vector<SampleFile> SampleFiles() {
    std::vector<SampleFile> files = {
        {"README.TXT", 1234, 0, PackDosTimestamp(1998, 1, 5, 14, 30, 8)},
        {"EMPTY.DAT", 0, 0, PackDosTimestamp(1980, 1, 1, 0, 0, 0)},
        {"SECTOR.BIN", 512, kAttributeReadOnly, PackDosTimestamp(2000, 2, 29, 23, 59, 58)},
        {"BIG.BIN", 70001, 0, PackDosTimestamp(2024, 12, 31, 1, 2, 4)},
        {"IO.SYS", 513, kAttributeReadOnly | kAttributeHidden | kAttributeSystem,
         PackDosTimestamp(1995, 8, 24, 9, 50, 0)},
        {"MAKEFILE", 1, kAttributeHidden, PackDosTimestamp(2099, 12, 31, 23, 59, 58)},
        {"SUB/NESTED.TXT", 1024, 0, PackDosTimestamp(2010, 6, 15, 12, 0, 0)},
        {"SUB/DEEP/LEAF.C", 3000, kAttributeSystem, PackDosTimestamp(1990, 3, 4, 5, 6, 10)},
    };
    for (int i = 1; i <= kSubFiles; ++i) {
        // Names run F01 to F20, zero-padded so they sort as text. Sizes run from 37 to 740 bytes.
        // Seconds are 2·i, an even value the two-second field can hold.
        const std::string name = "SUB/F" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".DAT";
        files.push_back(
            {name, static_cast<std::uint32_t>(i * 37), 0, PackDosTimestamp(2001, 9, i, i, i, 2 * i)});
    }
    return files;
}

DosTimestamp SampleDirectoryStamp() {
    return PackDosTimestamp(2024, 6, 1, 12, 0, 0);
}

std::string SampleBytes(const SampleFile& file) {
    std::string bytes(file.size, '\0');
    std::uint32_t seed = 2166136261u;
    // The path's characters are folded into the seed, so each path starts its own byte stream.
    for (const char c : file.path) seed = (seed ^ static_cast<unsigned char>(c)) * 16777619u;
    for (char& b : bytes) {
        seed = seed * 1103515245u + 12345u;
        // Each byte is the low 8 bits of seed >> 16 after a multiply-add step, so the same file
        // always gets the same bytes.
        b = static_cast<char>(seed >> 16);
    }
    return bytes;
}

std::vector<DirectoryName> ToPath(const std::string& dosPath) {
    std::vector<DirectoryName> path;
    std::size_t start = 0;
    // An empty string gives an empty path, the root. The `<=` lets a trailing '/' add one final
    // all-blank name.
    while (!dosPath.empty() && start <= dosPath.size()) {
        const std::size_t end = std::min(dosPath.find('/', start), dosPath.size());
        const std::string part = dosPath.substr(start, end - start);
        DirectoryName name;
        name.fill(' ');
        // "." and ".." keep their dots in the base field instead of being split as an extension.
        const std::size_t dot = part == "." || part == ".." ? std::string::npos : part.find('.');
        // The base takes at most 8 characters before any dot, and the extension at most 3 after
        // it; longer parts are cut. Example: "README.TXT" gives "README  TXT".
        part.copy(name.data(), std::min<std::size_t>(8, std::min(dot, part.size())));
        if (dot != std::string::npos) part.copy(name.data() + 8, 3, dot + 1);
        path.push_back(name);
        start = end + 1;
    }
    return path;
}

std::string ToDisplayName(const DirectoryName& name) {
    std::string base(name.begin(), name.begin() + 8);
    std::string extension(name.begin() + 8, name.end());
    // If the field is all spaces, find_last_not_of gives npos, npos + 1 wraps to 0 and the whole
    // field is erased.
    base.erase(base.find_last_not_of(' ') + 1);
    extension.erase(extension.find_last_not_of(' ') + 1);
    return extension.empty() ? base : base + "." + extension;
}

bool FillWithMtools(const std::string& image, const std::string& folder) {
    const std::string on = " -i " + Quote(image) + " ";
    for (const std::string& directory : SampleDirectories()) {
        if (RunTool("mmd" + on + Quote("::/" + directory)).exitCode != 0) return false;
    }
    for (const SampleFile& file : SampleFiles()) {
        const std::string host = folder + "/sample";
        duvo::test::WriteText(host, SampleBytes(file));
        const auto stamp = std::chrono::system_clock::from_time_t(ToUnixTime(file.stamp));
        // Each file is staged at the same host path with its sample stamp as the modification
        // time, which mcopy -m carries into the image.
        std::filesystem::last_write_time(host, std::chrono::file_clock::from_sys(stamp));
        if (RunTool("mcopy -m" + on + Quote(host) + " " + Quote("::/" + file.path)).exitCode != 0)
            return false;
        std::string flags;
        if (file.attributes & kAttributeReadOnly) flags += " +r";
        if (file.attributes & kAttributeHidden) flags += " +h";
        if (file.attributes & kAttributeSystem) flags += " +s";
        // mattrib runs only when some flag is set.
        if (!flags.empty() &&
            RunTool("mattrib" + on + flags + " " + Quote("::/" + file.path)).exitCode != 0) {
            return false;
        }
    }
    // The first tool failure returns false and leaves the image partly filled.
    return RunTool("mlabel" + on + Quote(std::string("::") + kSampleLabel)).exitCode == 0;
}

DosError FillWithVolume(FatVolume& volume) {
    for (const std::string& directory : SampleDirectories()) {
        if (const DosError error = volume.MakeDirectory(ToPath(directory))) return error;
    }
    for (const SampleFile& file : SampleFiles()) {
        FatFile out;
        if (const DosError error = volume.Create(ToPath(file.path), file.attributes, out)) return error;
        const std::string bytes = SampleBytes(file);
        std::uint32_t done = 0;
        const std::span<const std::uint8_t> in(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                               bytes.size());
        if (const DosError error = out.Write(in, done)) return error;
        // A write that reports success but stores fewer bytes is still treated as a failure.
        if (done != bytes.size()) return kDosWriteFault;
        // The stamp is set after the data is written and before Close.
        if (const DosError error = out.SetTimestamp(file.stamp)) return error;
        if (const DosError error = out.Close()) return error;
    }
    FatFile label;
    // Split at the dot, "TEST DIS.K" fills the 11-byte name as "TEST DISK  ", the same text as
    // kSampleLabelEntry.
    const std::vector<DirectoryName> labelPath = ToPath("TEST DIS.K");
    return volume.Create(labelPath, kAttributeVolumeLabel, label);
}

}  // namespace duvo::dos::fat::test
