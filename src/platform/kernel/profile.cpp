/*
 * Reads and writes Windows-style profile files: sections in brackets, key=value lines, and
 * comments after ';'. A ProfileFile keeps every line as read, with its own line end, and builds an
 * index of sections and their entries on top of those lines. Lookups go through that index,
 * ignoring case in ASCII. Each write reloads the file from disk, changes its lines, saves them
 * with WriteFileAtomically and re-parses the saved text. Lines a write does not touch, comments
 * and blank lines included, therefore come back byte for byte. The free functions at the end open
 * the file afresh on every call.
 */
#include "platform/kernel/profile.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>
#include <system_error>
#include <utility>

#include "platform/kernel/atomic_file.h"

namespace duvo::kernel {

namespace {

constexpr std::string_view kSpaces = " \t\r\f\v";

std::string_view Trim(std::string_view text) {
    std::size_t first = text.find_first_not_of(kSpaces);
    if (first == std::string_view::npos) return {};
    std::size_t last = text.find_last_not_of(kSpaces);
    return text.substr(first, last - first + 1);
}

bool WrappedInQuotes(std::string_view text) {
    return text.size() >= 2 && text.front() == '"' && text.back() == '"';
}

// ASCII only and independent of the locale, so names compare the same on every system.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string LowerName(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), Lower);
    return lower;
}

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

bool SingleLine(std::string_view text) {
    return text.find_first_of("\r\n") == std::string_view::npos;
}

// A ']' in the name would end it early when the file is read back, and a line break would split
// the header.
bool ValidSectionName(std::string_view section) {
    return !Trim(section).empty() && SingleLine(section) && section.find(']') == std::string_view::npos;
}

// '=' would split the key on reading, and a leading ';' or '[' would make the line a comment or a
// section header.
bool ValidKey(std::string_view key) {
    std::string_view trimmed = Trim(key);
    return !trimmed.empty() && SingleLine(key) && key.find('=') == std::string_view::npos &&
           trimmed.front() != ';' && trimmed.front() != '[';
}

// Quotes keep the value's outer spaces, and a value already in quotes, from being taken off on reading.
std::string FormatValue(std::string_view value) {
    // " a" is written as "\" a\"". "\"x\"" is written as "\"\"x\"\"", which reads back as "\"x\""
    // since reading takes off one pair of quotes.
    bool needsQuotes =
        !value.empty() && (kSpaces.find(value.front()) != std::string_view::npos ||
                           kSpaces.find(value.back()) != std::string_view::npos || WrappedInQuotes(value));
    return needsQuotes ? "\"" + std::string(value) + "\"" : std::string(value);
}

// Optional sign, then leading decimal digits, stopping at the ends of the int range.
int ParseLeadingInt(std::string_view text) {
    std::size_t i = text.find_first_not_of(kSpaces);
    if (i == std::string_view::npos) return 0;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
    }
    // The magnitude stops at INT_MAX + 1, so "-2147483648" gives INT_MIN and "99999999999" is
    // clamped to INT_MAX. Text with no digits, such as "abc", gives 0.
    constexpr std::int64_t kLimit = static_cast<std::int64_t>(INT_MAX) + 1;
    std::int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = std::min(magnitude * 10 + (text[i] - '0'), kLimit);
    }
    std::int64_t value = negative ? -magnitude : magnitude;
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

}  // namespace

// A missing file is not an error: loadStatus_ keeps its initial value, there are no lines, and a
// later write creates the file.
ProfileFile::ProfileFile(std::filesystem::path path) : path_(std::move(path)) {
    std::error_code error;
    std::filesystem::file_status status = std::filesystem::status(path_, error);
    if (status.type() == std::filesystem::file_type::not_found) return;
    if (error || !std::filesystem::is_regular_file(status)) {
        loadStatus_ = ProfileLoadStatus::kUnreadable;
        return;
    }
    std::uintmax_t size = std::filesystem::file_size(path_, error);
    if (error) {
        loadStatus_ = ProfileLoadStatus::kUnreadable;
        return;
    }
    if (size > kProfileSizeLimit) {
        loadStatus_ = ProfileLoadStatus::kTooLarge;
        return;
    }
    std::ifstream in(path_, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
        loadStatus_ = ProfileLoadStatus::kUnreadable;
        return;
    }
    // The size is checked before reading and again after, since the file can grow in between.
    if (text.size() > kProfileSizeLimit) {  // it grew while we read it
        loadStatus_ = ProfileLoadStatus::kTooLarge;
        return;
    }
    loadStatus_ = ProfileLoadStatus::kOk;
    Parse(text);
}

void ProfileFile::Parse(std::string_view text) {
    lines_.clear();
    sections_.clear();
    firstSection_.clear();
    // "a\r\nb" becomes "a" with crlf set and "b" without. A final newline adds no empty line, and
    // Serialize ends every line, so a file with no last newline gets one.
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        bool crlf = !raw.empty() && raw.back() == '\r';
        if (crlf) raw.remove_suffix(1);
        lines_.push_back({std::string(raw), crlf});
    }

    // Keys above the first section belong to none and cannot be read.
    Section* current = nullptr;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        std::string_view line = Trim(lines_[i].text);
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            if (current) current->endLine = i;
            // A header without ']' takes the rest of the line as its name.
            std::string_view name = line.substr(1, line.find(']') - 1);
            sections_.push_back({std::string(Trim(name)), i, lines_.size(), {}});
            current = &sections_.back();
            // With duplicate sections, only the first is found by name; try_emplace leaves the
            // entry for an earlier one in place.
            firstSection_.try_emplace(LowerName(current->name), sections_.size() - 1);
            continue;
        }
        std::size_t equals = line.find('=');
        // Lines without '=', and any before the first section, are kept as text but index no
        // entry.
        if (!current || equals == std::string_view::npos) continue;
        std::string_view key = Trim(line.substr(0, equals));
        std::string_view value = Trim(line.substr(equals + 1));
        // One pair of surrounding quotes is removed, which keeps spaces inside them.
        if (WrappedInQuotes(value)) value = value.substr(1, value.size() - 2);
        if (!key.empty()) current->entries.push_back({std::string(key), std::string(value), i});
    }
}

std::string ProfileFile::Serialize() const {
    std::string text;
    for (const Line& line : lines_) {
        text += line.text;
        text += line.crlf ? "\r\n" : "\n";
    }
    return text;
}

const ProfileFile::Section* ProfileFile::FindSection(std::string_view name) const {
    const auto found = firstSection_.find(LowerName(Trim(name)));
    return found != firstSection_.end() ? &sections_[found->second] : nullptr;
}

const ProfileFile::Entry* ProfileFile::FindEntry(std::string_view section, std::string_view key) const {
    const Section* found = FindSection(section);
    if (!found) return nullptr;
    key = Trim(key);
    for (const Entry& entry : found->entries) {
        if (SameName(entry.key, key)) return &entry;
    }
    return nullptr;
}

std::string ProfileFile::GetString(std::string_view section, std::string_view key, std::string_view fallback,
                                   std::size_t bufferSize) const {
    const Entry* entry = FindEntry(section, key);
    std::string_view value = entry ? std::string_view(entry->value) : fallback;
    // Like a C buffer with room for the terminator: size 0 gives "", and size 4 turns "hello" into
    // "hel".
    if (bufferSize == 0) return {};
    return std::string(value.substr(0, bufferSize - 1));
}

int ProfileFile::GetInt(std::string_view section, std::string_view key, int fallback) const {
    const Entry* entry = FindEntry(section, key);
    // A missing or empty value gives the fallback, while a value with no digits parses to 0.
    if (!entry || entry->value.empty()) return fallback;
    return ParseLeadingInt(entry->value);
}

bool ProfileFile::HasSection(std::string_view section) const {
    return FindSection(section) != nullptr;
}

template <typename Change>
bool ProfileFile::Rewrite(Change change) {
    // The file is read again so that changes others made since this object loaded are kept. A
    // missing file counts as empty and is created.
    ProfileFile fresh(path_);
    if (fresh.loadStatus_ == ProfileLoadStatus::kUnreadable ||
        fresh.loadStatus_ == ProfileLoadStatus::kTooLarge) {
        return false;
    }
    change(fresh);
    std::string text = fresh.Serialize();
    std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    if (!WriteFileAtomically(path_, bytes).ok()) return false;
    // After a write this object mirrors exactly what is now on disk.
    loadStatus_ = ProfileLoadStatus::kOk;
    Parse(text);
    return true;
}

void ProfileFile::SetLine(std::string_view section, std::string_view key, std::string_view value) {
    // New lines follow the file's own line ends.
    bool crlf = !lines_.empty() && lines_.front().crlf;
    if (const Entry* entry = FindEntry(section, key)) {
        // The existing key keeps its spelling and only the value is replaced. With duplicate keys,
        // the first one found is changed.
        lines_[entry->line].text = entry->key + "=" + FormatValue(value);
    } else if (const Section* found = FindSection(section)) {
        // After the section's last non-blank line, so blank lines keep separating it from the next one.
        std::size_t at = found->endLine;
        while (at > found->firstLine + 1 && Trim(lines_[at - 1].text).empty()) --at;
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at),
                      Line{std::string(Trim(key)) + "=" + FormatValue(value), crlf});
    } else {
        // A blank line separates the new section from text that ends without one.
        if (!lines_.empty() && !Trim(lines_.back().text).empty()) lines_.push_back({"", crlf});
        lines_.push_back({"[" + std::string(Trim(section)) + "]", crlf});
        lines_.push_back({std::string(Trim(key)) + "=" + FormatValue(value), crlf});
    }
    // The sections and entries point at lines by number; a line put in moves the ones after it.
    Parse(Serialize());
}

bool ProfileFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    // Goes through WriteKeys, so a single key gets the same checks and atomic save.
    const ProfileKeyValue one[] = {{section, key, std::string(value)}};
    return WriteKeys(one);
}

bool ProfileFile::WriteStrings(std::string_view section,
                               std::span<const std::pair<std::string_view, std::string>> values) {
    std::vector<ProfileKeyValue> keys;
    keys.reserve(values.size());
    for (const auto& [key, value] : values) keys.push_back({section, key, value});
    return WriteKeys(keys);
}

bool ProfileFile::WriteKeys(std::span<const ProfileKeyValue> values) {
    for (const ProfileKeyValue& each : values) {
        // Every pair is checked before the rewrite, so one bad key leaves the file unwritten.
        if (!ValidSectionName(each.section) || !ValidKey(each.key) || !SingleLine(each.value)) return false;
    }
    return Rewrite([&](ProfileFile& file) {
        for (const ProfileKeyValue& each : values) file.SetLine(each.section, each.key, each.value);
    });
}

bool ProfileFile::WriteInt(std::string_view section, std::string_view key, int value) {
    return WriteString(section, key, std::to_string(value));
}

bool ProfileFile::DeleteSection(std::string_view section) {
    // Only names that could be written as a header are accepted; anything else is refused without
    // touching the file.
    if (!ValidSectionName(section)) return false;
    return Rewrite([&](ProfileFile& file) {
        // From the last so that earlier line numbers stay right.
        for (auto it = file.sections_.rbegin(); it != file.sections_.rend(); ++it) {
            if (!SameName(it->name, Trim(section))) continue;
            // Each range runs up to the next header, so comments and blank lines just above the
            // next section go with it. Every section of that name, duplicates too, is removed.
            file.lines_.erase(file.lines_.begin() + static_cast<std::ptrdiff_t>(it->firstLine),
                              file.lines_.begin() + static_cast<std::ptrdiff_t>(it->endLine));
        }
    });
}

std::string GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view fallback,
                                    std::size_t bufferSize, const std::filesystem::path& file) {
    // Each call loads the file anew and keeps nothing between calls.
    return ProfileFile(file).GetString(section, key, fallback, bufferSize);
}

int GetPrivateProfileInt(std::string_view section, std::string_view key, int fallback,
                         const std::filesystem::path& file) {
    return ProfileFile(file).GetInt(section, key, fallback);
}

bool WritePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                               const std::filesystem::path& file) {
    return ProfileFile(file).WriteString(section, key, value);
}

bool WritePrivateProfileInt(std::string_view section, std::string_view key, int value,
                            const std::filesystem::path& file) {
    return ProfileFile(file).WriteInt(section, key, value);
}

}  // namespace duvo::kernel
