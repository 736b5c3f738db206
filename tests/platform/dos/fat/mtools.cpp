/*
 * Drives mtools and fsck.fat through a shell pipe and turns their printed text into values the
 * oracle tests can compare. RunTool runs each command and captures its exit status together with
 * stdout and stderr. MtoolsListing merges two runs for the same directory: `mdir -a` supplies
 * names, sizes and stamps, and `mattrib` supplies attribute letters, joined by entry name. The
 * stamps are read as printed, so PrepareToolEnvironment must have set UTC first.
 */
#include "platform/dos/fat/mtools.h"

#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "support/temp_folder.h"

namespace duvo::dos::fat::test {
namespace {

// Single quotes make the shell pass names with spaces or `::` prefixes as one word.
std::string Quote(const std::string& text) {
    return "'" + text + "'";
}

// Only spaces are stripped, and a string of nothing but spaces gives "". Example: "README  " gives
// "README".
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The root "" becomes "::/", and "SUB/DEEP" becomes "::/SUB/DEEP".
std::string DosFolder(const std::string& directory) {
    return "::/" + directory;
}

// The letters mattrib shows before each name, keyed by the name as it ends the line.
std::map<std::string, std::string> MtoolsAttributes(const std::string& image, const std::string& directory) {
    std::string pattern = DosFolder(directory);
    if (pattern.back() != '/') pattern += '/';
    const ToolRun run = RunTool("mattrib -i " + Quote(image) + " " + Quote(pattern + "*"));
    std::map<std::string, std::string> letters;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        // Lines without a "::/" path, such as tool messages, are skipped.
        const auto at = line.find("::/");
        if (at == std::string::npos) continue;
        std::string shown;
        // Everything before the path, with spaces dropped, is the attribute text. Example: "A  R
        // ::/SECTOR.BIN" gives "AR" under the key "SECTOR.BIN".
        for (const char c : line.substr(0, at)) {
            if (c != ' ') shown += c;
        }
        letters[line.substr(line.find_last_of('/') + 1)] = shown;
    }
    return letters;
}

}  // namespace

ToolRun RunTool(const std::string& command) {
    ToolRun run;
    // `2>&1` folds error text into the captured output. If popen fails, the run keeps exitCode -1
    // and empty output.
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    for (std::size_t n; (n = ::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
    const int status = ::pclose(pipe);
    // A command ended by a signal rather than an exit also reports -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

void PrepareToolEnvironment() {
    ::setenv("MTOOLS_SKIP_CHECK", "1", 1);
    ::setenv("TZ", "UTC", 1);
    ::tzset();
}

std::vector<ListedEntry> MtoolsListing(const std::string& image, const std::string& directory) {
    const ToolRun run = RunTool("mdir -a -i " + Quote(image) + " " + Quote(DosFolder(directory)));
    const std::map<std::string, std::string> attributes = MtoolsAttributes(image, directory);
    std::vector<ListedEntry> entries;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        // Entry lines: name (8), blank, extension (3), then the size or <DIR>, the date and the time.
        if (line.size() < 13 || line[8] != ' ' || line[0] == ' ') continue;
        // After column 12 come size (or <DIR>), date and time. The date test drops header and
        // summary lines that happen to pass the column check.
        std::istringstream fields(line.substr(12));
        std::string size, date, time;
        if (!(fields >> size >> date >> time) || date.size() != 10 || date[4] != '-') continue;
        ListedEntry entry;
        entry.name = Trim(line.substr(0, 8));
        entry.extension = Trim(line.substr(9, 3));
        entry.directory = size == "<DIR>";
        entry.size = entry.directory ? 0 : static_cast<std::uint32_t>(std::stoul(size));
        // Hours printed with one digit are padded, so "9:50" becomes "09:50" and stamps compare as
        // text.
        entry.stamp = date + " " + (time.size() < 5 ? "0" + time : time);
        // mattrib names an entry by its long name when it has one; mdir shows that name last.
        std::string longName;
        // Whatever follows the time is taken as the long name; it is empty for short-name-only
        // entries.
        std::getline(fields >> std::ws, longName);
        const std::string key = !longName.empty()         ? longName
                                : entry.extension.empty() ? entry.name
                                                          : entry.name + "." + entry.extension;
        const auto found = attributes.find(key);
        // Entries that mattrib did not list keep an empty attribute string.
        if (found != attributes.end()) entry.attributes = found->second;
        entries.push_back(entry);
    }
    return entries;
}

std::string MtoolsLabel(const std::string& image) {
    const ToolRun run = RunTool("mlabel -s -i " + Quote(image) + " ::");
    const std::string marker = "Volume label is ";
    const auto at = run.output.find(marker);
    if (at == std::string::npos) return "";
    // Takes 11 characters after the marker; substr returns fewer if the output ends sooner.
    return run.output.substr(at + marker.size(), 11);
}

std::string MtoolsSerial(const std::string& image) {
    const ToolRun run = RunTool("mdir -i " + Quote(image) + " ::");
    const std::string marker = "Serial Number is ";
    const auto at = run.output.find(marker);
    // Takes nine characters, the two four-digit halves and the dash between them.
    return at == std::string::npos ? "" : run.output.substr(at + marker.size(), 9);
}

std::uint64_t MtoolsFreeBytes(const std::string& image) {
    const ToolRun run = RunTool("mdir -i " + Quote(image) + " ::");
    const auto end = run.output.find(" bytes free");
    if (end == std::string::npos) return 0;
    std::string digits;
    // Scans from the start of the line holding " bytes free" and keeps only digits, so separators
    // drop out. Example: "1,457,664 bytes free" gives 1457664. If there is no earlier newline,
    // rfind gives npos and npos + 1 wraps to 0.
    for (auto at = run.output.rfind('\n', end) + 1; at < end; ++at) {
        if (run.output[at] >= '0' && run.output[at] <= '9') digits += run.output[at];
    }
    return digits.empty() ? 0 : std::stoull(digits);
}

CopiedFile MtoolsCopyOut(const std::string& image, const std::string& dosPath, const std::string& folder) {
    const std::string file = folder + "/copied-out";
    // Every call writes to the same host path, so the earlier copy is removed first and the file
    // read back can only come from this run.
    std::filesystem::remove(file);
    CopiedFile copied;
    const ToolRun run =
        RunTool("mcopy -n -m -i " + Quote(image) + " " + Quote(DosFolder(dosPath)) + " " + Quote(file));
    // On failure ok stays false, bytes stay empty and modified stays 0.
    if (run.exitCode != 0) return copied;
    copied.ok = true;
    copied.bytes = duvo::test::ReadText(file);
    const auto written = std::filesystem::last_write_time(file);
    // The host file's time, kept by -m, is moved from the filesystem clock to time_t by way of the
    // system clock.
    copied.modified = std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written));
    return copied;
}

ToolRun FsckCheck(const std::string& image) {
    return RunTool("fsck.fat -n " + Quote(image));
}

}  // namespace duvo::dos::fat::test
