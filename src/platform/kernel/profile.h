#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace duvo::kernel {

// Private profile files (INI), read and written the way the old profile functions did:
//  - sections and keys match without regard to case; spaces around keys and values do not count;
//  - a value wrapped in a pair of double quotes loses them;
//  - a missing file, section or key reads as the caller's default;
//  - a write changes one key, creating the file or section when missing, and keeps every other line
//    (comments, order, keys we do not know) as it was. The file is replaced atomically.
// Lines starting with ';' are comments. Lines that are neither a section, a key nor a comment are kept
// and otherwise ignored.

// Reading stops here: a larger file reads as missing and is never written over. The program's own
// files hold a few kilobytes; a megabyte is far past any of them, yet reads in milliseconds.
inline constexpr std::uintmax_t kProfileSizeLimit = 1u << 20;
inline constexpr const char* kProfileSizeLimitText = "1 MB";

// A string read into a buffer of this size is never cut.
inline constexpr std::size_t kUnlimitedProfileBuffer = std::numeric_limits<std::size_t>::max();

enum class ProfileLoadStatus {
    kOk,
    kMissing,     // no such file: reads give defaults, the first write creates it
    kUnreadable,  // exists but cannot be read: reads give defaults, writes are refused
    kTooLarge,    // larger than kProfileSizeLimit: reads give defaults, writes are refused
};

// One key of a section and the text to write for it.
struct ProfileKeyValue {
    std::string_view section;
    std::string_view key;
    std::string value;
};

// One profile file, read once and then looked up as often as needed. Every write goes to disk at
// once: it re-reads the file (another program may have changed it), changes the one line, and
// replaces the file atomically.
class ProfileFile {
  public:
    explicit ProfileFile(std::filesystem::path path);

    const std::filesystem::path& path() const { return path_; }
    ProfileLoadStatus loadStatus() const { return loadStatus_; }

    // The value, cut to bufferSize - 1 characters as the old fixed buffers did.
    std::string GetString(std::string_view section, std::string_view key, std::string_view fallback,
                          std::size_t bufferSize = kUnlimitedProfileBuffer) const;
    // Optional sign and leading decimal digits: "12abc" is 12, "abc" is 0; an empty value reads as
    // the default; values past the int range stop at its ends.
    int GetInt(std::string_view section, std::string_view key, int fallback) const;

    bool HasSection(std::string_view section) const;

    // False when the file could not be written (or was not readable): nothing changed then. Keys and
    // sections must be single-line and non-empty, and keys must not hold '='. A value with spaces at
    // its ends, or wrapped in quotes, is written quoted so that it reads back as written.
    bool WriteString(std::string_view section, std::string_view key, std::string_view value);
    bool WriteInt(std::string_view section, std::string_view key, int value);
    // Several keys of one section, each as WriteString writes it, in one replacement of the file.
    bool WriteStrings(std::string_view section,
                      std::span<const std::pair<std::string_view, std::string>> values);
    // Keys of any sections, each as WriteString writes it, in this order, in one replacement of the
    // file: the same lines as writing them one by one, but never half of them.
    bool WriteKeys(std::span<const ProfileKeyValue> values);
    // Takes out the section's header and every line up to the next section.
    bool DeleteSection(std::string_view section);

  private:
    struct Line {
        std::string text;  // without its line end
        bool crlf = false;
    };
    struct Entry {
        std::string key;
        std::string value;  // trimmed, quotes taken off
        std::size_t line = 0;
    };
    struct Section {
        std::string name;
        std::size_t firstLine = 0;  // its header; the lines before the first header form a nameless section
        std::size_t endLine = 0;    // one past its last line
        std::vector<Entry> entries;
    };

    void Parse(std::string_view text);
    std::string Serialize() const;
    const Section* FindSection(std::string_view name) const;
    const Entry* FindEntry(std::string_view section, std::string_view key) const;
    // Sets one key's line in the lines read, as WriteString describes.
    void SetLine(std::string_view section, std::string_view key, std::string_view value);
    // Re-reads the file, lets `change` edit the lines, writes the file and keeps the new contents.
    template <typename Change>
    bool Rewrite(Change change);

    std::filesystem::path path_;
    ProfileLoadStatus loadStatus_ = ProfileLoadStatus::kMissing;
    std::vector<Line> lines_;
    std::vector<Section> sections_;
    // The first section of each name, by its name in lower case: a lookup does not walk every section.
    std::unordered_map<std::string, std::size_t> firstSection_;
};

// The old one-call functions: each reads the file anew.
std::string GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view fallback,
                                    std::size_t bufferSize, const std::filesystem::path& file);
int GetPrivateProfileInt(std::string_view section, std::string_view key, int fallback,
                         const std::filesystem::path& file);
bool WritePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                               const std::filesystem::path& file);
bool WritePrivateProfileInt(std::string_view section, std::string_view key, int value,
                            const std::filesystem::path& file);

}  // namespace duvo::kernel
