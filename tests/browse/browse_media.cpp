#include "browse/browse_media.h"

#include <fstream>

#include "disk_formats/hfs_month_abbreviations.h"
#include "platform/dos/fat/mtools.h"

namespace duvo::browse::test {

namespace {

namespace mtools = dos::fat::test;

constexpr std::size_t kRootDirectoryOffset = 19 * 512;  // of a 1.44 meg FAT12 volume
constexpr std::size_t kRootEntries = 224;
constexpr std::size_t kEntryBytes = 32;
constexpr std::size_t kDateOffset = 24;

std::string Quote(const std::string& text) {
    return "'" + text + "'";
}

}  // namespace

std::filesystem::path MakeDosImage(const std::filesystem::path& folder, const std::string& name,
                                   const std::string& label, const std::vector<std::string>& directories,
                                   const std::vector<MediaFile>& files) {
    mtools::PrepareToolEnvironment();
    const std::string image = (folder / name).string();
    std::filesystem::remove(image);
    if (mtools::RunTool("mformat -i " + Quote(image) + " -C -f 1440 -v " + Quote(label) + " ::").exitCode != 0)
        return {};
    for (const std::string& directory : directories) {
        if (mtools::RunTool("mmd -i " + Quote(image) + " " + Quote("::/" + directory)).exitCode != 0) return {};
    }
    const std::string host = (folder / "content").string();
    for (const MediaFile& file : files) {
        std::string bytes(file.size, '\0');
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(file.path[0] + i);
        std::ofstream(host, std::ios::binary | std::ios::trunc) << bytes;
        if (mtools::RunTool("touch -d " + Quote(file.stamp + " UTC") + " " + Quote(host)).exitCode != 0 ||
            mtools::RunTool("mcopy -m -i " + Quote(image) + " " + Quote(host) + " " + Quote("::/" + file.path))
                    .exitCode != 0)
            return {};
    }
    return image;
}

bool SetRootEntryMonth(const std::filesystem::path& image, const std::string& entryName, int month) {
    std::fstream file(image, std::ios::binary | std::ios::in | std::ios::out);
    for (std::size_t i = 0; i < kRootEntries; ++i) {
        const std::size_t at = kRootDirectoryOffset + i * kEntryBytes;
        char entry[kEntryBytes];
        file.seekg(static_cast<std::streamoff>(at));
        if (!file.read(entry, kEntryBytes)) return false;
        if (std::string(entry, 11) != entryName) continue;
        unsigned date = static_cast<unsigned char>(entry[kDateOffset]) |
                        static_cast<unsigned char>(entry[kDateOffset + 1]) << 8;
        date = (date & ~0x01E0u) | static_cast<unsigned>(month) << 5;
        const char bytes[2] = {static_cast<char>(date & 0xFF), static_cast<char>(date >> 8)};
        file.seekp(static_cast<std::streamoff>(at + kDateOffset));
        return static_cast<bool>(file.write(bytes, 2));
    }
    return false;
}

std::string BrowserDate(const std::string& stamp) {
    const int month = std::stoi(stamp.substr(5, 2));
    return " " + stamp.substr(0, 4) + "-" + disk_formats::MonthAbbreviation(month) + "-" + stamp.substr(8, 2) +
           "  " + stamp.substr(11, 5);
}

}  // namespace duvo::browse::test
