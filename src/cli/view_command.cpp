/*
 * Runs "duvo view". It parses the arguments, scripts the Disk Directory walk down the path to a
 * double click on the file, and lets a Pager answer the File Viewer each time it waits.
 * RunViewCommand handles help and argument errors itself, then passes RunProgramCommand a setup
 * that scripts the view before scripting the disk analysis. The Pager keeps state across calls: it
 * counts pages as it presses ">>" and prints the header once, then the wanted page or every page.
 * It treats a page as the last when ">>" is disabled or leaves the shown text unchanged.
 */
#include "cli/view_command.h"

#include <memory>
#include <optional>
#include <vector>

#include "browse/directory_lines.h"
#include "browse/dos_directory_browser.h"
#include "browse/file_viewer.h"
#include "browse/mac_directory_browser.h"
#include "browse/viewer_page.h"
#include "cli/analyze_script.h"
#include "cli/oem_text.h"
#include "cli/program_command.h"

namespace duvo::cli {

namespace {

namespace fv = browse::file_viewer;
namespace dd = browse::dos_directory;

// DoubleClickStart matches the file's line by this prefix, so only the name and extension columns
// have to agree.
constexpr std::size_t kNameColumns = 13;  // name and extension of a Disk Directory line
// With --all, each page but the last prints only this many lines, so every line appears once.
constexpr int kTextLinesKept = 14;        // the fifteenth line of a text page starts the next one

struct ViewArguments {
    char letter = 0;
    std::vector<std::string> path;  // the directories, then the file
    int modeButton = 0;             // "Hex", "Decimal" or "Text only"; 0 keeps the stored mode
    int characterSetButton = 0;     // "ANSI" or "IBM"; 0 keeps the stored one
    int page = 1;
    bool all = false;
};

// Returns an empty string on success, and otherwise the problem to report. The first argument must
// be a drive path naming at least one entry. Each option group may be given once.
std::string ParseViewArguments(std::span<const std::string> arguments, ViewArguments& parsed) {
    if (arguments.empty() || !ParseDrivePath(arguments[0], parsed.letter, parsed.path) || parsed.path.empty())
        return "name the file, as in duvo view A:\\SUB\\README.TXT";
    bool paged = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (name == "--hex" || name == "--dec" || name == "--text") {
            if (parsed.modeButton != 0) return "give one of --hex, --dec and --text.";
            parsed.modeButton = name == "--hex" ? fv::kHex : name == "--dec" ? fv::kDecimal : fv::kTextOnly;
        } else if (name == "--ibm" || name == "--ansi") {
            if (parsed.characterSetButton != 0) return "give one of --ibm and --ansi.";
            parsed.characterSetButton = name == "--ibm" ? fv::kIbm : fv::kAnsi;
        } else if (name == "--all" || name == "--page") {
            if (paged) return "give one of --page and --all.";
            paged = true;
            parsed.all = name == "--all";
            if (parsed.all) continue;
            if (i + 1 == arguments.size()) return "--page needs a number.";
            const std::string& value = arguments[++i];
            // Nine digits or fewer keeps std::stoi within int. Example: "3" gives page 3, while
            // "0", "-1" and "3a" are refused.
            if (value.empty() || value.size() > 9 || value.find_first_not_of("0123456789") != std::string::npos ||
                std::stoi(value) < 1)
                return "--page takes a page number from 1, not \"" + value + "\".";
            parsed.page = std::stoi(value);
        } else {
            return "there is no option \"" + name + "\".";
        }
    }
    return {};
}

// Splits at '\n'. A final '\n' adds no empty line, and text after the last '\n' still becomes a
// line. "a\n\nb" gives "a", "", "b", and "" gives no lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t feed; (feed = text.find('\n', start)) != std::string::npos; start = feed + 1)
        lines.push_back(text.substr(start, feed - start));
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// A Hex or Decimal page as terminal lines: offset, bytes and characters side by side.
std::string ColumnsPage(const user::Dialog& viewer) {
    const std::vector<std::string> offsets = Lines(viewer.Text(fv::kOffsets));
    const std::vector<std::string> binary = Lines(viewer.Text(fv::kBinary));
    const std::vector<std::string> characters = Lines(viewer.Text(fv::kCharacters));
    std::string page;
    // Stops at the shortest of the three columns, so a row appears only when all three have a line
    // for it.
    for (std::size_t i = 0; i < offsets.size() && i < binary.size() && i < characters.size(); ++i) {
        if (offsets[i].empty()) continue;  // past the end of the data
        page += offsets[i] + "  " + binary[i] + " " + OemToUtf8(characters[i]) + "\n";
    }
    return page;
}

// The text box's lines, the first `lines` of them when it has more (all for -1).
std::string TextPage(const user::Dialog& viewer, int lines) {
    std::string text = viewer.Text(fv::kText);
    if (lines >= 0) {
        // The text is cut only when TextLineStart returns a start of 0 or more. Otherwise the
        // whole text is kept.
        if (const int start = browse::TextLineStart(text, lines); start >= 0) text.resize(static_cast<std::size_t>(start));
    }
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Drops the \r of each \r\n pair. A lone \r is kept.
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) shown += text[i];
    }
    // A final newline is added so the next page or message starts on its own line.
    if (!shown.empty() && shown.back() != '\n') shown += '\n';
    return OemToUtf8(shown);
}

// Turns the viewer's pages with ">>" and prints the one asked for, or all of them once each.
class Pager {
  public:
    Pager(const ViewArguments& arguments, const CommandContext& context, TerminalDriver& driver)
        : wanted_(arguments.page), all_(arguments.all), context_(context), driver_(driver) {}

    // Called each time the viewer waits for input. It returns ">>" to move on, or OK once the page
    // has been printed or refused. Example with --page 2 on a three-page file: the first call sees
    // page 1 with ">>" enabled and turns. The second call sees changed text, prints the header and
    // page 2, then presses OK.
    std::optional<user::UserInput> Next(const user::Dialog& viewer) {
        // After Finish has pressed OK, it has nothing more to give, and the driver treats the
        // answerer as done.
        if (finished_) return std::nullopt;
        const bool text = viewer.ControlVisible(fv::kText);
        const std::string shown = text ? TextPage(viewer, -1) : ColumnsPage(viewer);
        const bool moved = !previous_ || shown != *previous_;
        // Example: after a turn to 2, the same text comes back, so the count returns to 1 and the
        // file has one page.
        if (!moved) --number_;  // ">>" stays on a text page of fewer lines: the last one
        const bool further = moved && viewer.Enabled(fv::kPageDown);
        previous_ = shown;
        if (number_ < wanted_) {
            if (further) return Turn();
            // Example: --page 3 on a one-page file refuses with "shows 1 page; --page takes 1 to
            // 1".
            return Finish("duvo view: the file shows " + std::to_string(number_) + " page" +
                          (number_ == 1 ? "" : "s") + "; --page takes 1 to " + std::to_string(number_) + ".");
        }
        if (!moved) return Finish({});
        // Prints the header when the wanted page is reached, or on the first page with --all.
        // PrintHeader ignores repeats.
        if (number_ == wanted_ || all_) PrintHeader(viewer);
        if (all_ && further) {
            context_.out << (text ? TextPage(viewer, kTextLinesKept) : shown);
            return Turn();
        }
        context_.out << shown;
        // The page is printed even when the status reports a read error, and the refusal then
        // makes the run fail.
        return Finish(viewer.Text(fv::kStatus) == browse::kReadErrorStatus ? "duvo view: the file cannot be read." : "");
    }

  private:
    user::UserInput Turn() {
        // The count goes up before the press, so it always names the page the viewer is about to
        // show.
        ++number_;
        return user::UserInput::Press(fv::kPageDown);
    }
    user::UserInput Finish(const std::string& refusal) {
        // An empty refusal ends the paging without an error.
        if (!refusal.empty()) driver_.Refuse(refusal);
        finished_ = true;
        return user::UserInput::Press(fv::kOk);
    }
    void PrintHeader(const user::Dialog& viewer) {
        if (headerShown_) return;
        headerShown_ = true;
        context_.out << viewer.Text(fv::kPath) << "\n" << OneLine(viewer.Text(fv::kStatus)) << "\n";
    }

    int number_ = 1;  // of the page shown
    int wanted_;
    bool all_;
    bool headerShown_ = false;
    bool finished_ = false;
    // Holds the text of the last page seen, used to spot a ">>" that did not move.
    std::optional<std::string> previous_;
    const CommandContext& context_;
    TerminalDriver& driver_;
};

void ScriptView(TerminalDriver& driver, const ViewArguments& parsed, const CommandContext& context) {
    user::DialogVisit& browser = driver.script().At(browse::kDosDirectoryTemplate.name);
    // Each directory on the path is double-clicked as "[NAME]", in order from the root.
    for (std::size_t i = 0; i + 1 < parsed.path.size(); ++i)
        browser.DoubleClickStart(dd::kDisplayList, "[" + parsed.path[i] + "]");
    // The file's line begins with its name and extension as the directory shows them.
    const std::string line = browse::DirectoryLine(browse::DosFileRecord(parsed.path.back(), 0, {}));
    // After the file's line is double-clicked, OK closes the browser.
    browser.DoubleClickStart(dd::kDisplayList, line.substr(0, kNameColumns)).Press(dd::kOk);
    user::DialogVisit& viewer = driver.script().At(browse::kFileViewerTemplate.name);
    // The mode and character-set buttons are scripted for the viewer, and the Pager only answers
    // after scripted input runs out.
    if (parsed.modeButton != 0) viewer.Press(parsed.modeButton);
    if (parsed.characterSetButton != 0) viewer.Press(parsed.characterSetButton);
    // std::function may copy its callable, so holding the Pager through shared_ptr gives every
    // copy one shared page count.
    auto pager = std::make_shared<Pager>(parsed, context, driver);
    driver.AnswerWith(browse::kFileViewerTemplate.name,
                      [pager](const user::Dialog& dialog) { return pager->Next(dialog); });
    // A Macintosh disk brings up its own directory dialog, and that dialog is refused with this
    // message.
    RefuseDialog(driver, browse::kMacDirectoryTemplate.name,
                 "duvo view: " + std::string(1, parsed.letter) +
                     ": holds a Macintosh disk, whose files cannot be opened; duvo dir lists its folders.");
}

}  // namespace

int RunViewCommand(std::span<const std::string> arguments, const CommandContext& context) {
    // A help request anywhere among the arguments prints the usage and succeeds before any
    // parsing.
    for (const std::string& argument : arguments) {
        if (AsksForHelp(argument)) {
            PrintViewUsage(context.out);
            return kExitOk;
        }
    }
    ViewArguments parsed;
    if (const std::string problem = ParseViewArguments(arguments, parsed); !problem.empty()) {
        // Argument errors end the command with the usage exit code, and the program is not run.
        context.err << "duvo view: " << problem << "\nTry duvo help.\n";
        return kExitUsage;
    }
    return RunProgramCommand(
        context,
        [&parsed, &context](app::Program& program, TerminalDriver& driver) {
            ScriptView(driver, parsed, context);
            return ScriptAnalyze(parsed.letter, program, driver, context, "view");
        },
        browse::kFileViewerTemplate.name);
}

void PrintViewUsage(std::ostream& out) {
    out << "duvo view X:PATH [OPTION]...  show a file of the DOS disk in floppy drive X: as \"View File\n"
           "                             Contents\" does, opened from the Disk Directory by a double click\n"
           "  --hex | --dec | --text      the display mode (else the one last chosen)\n"
           "  --ibm | --ansi              the character set (else the one last chosen)\n"
           "  --page N                    the N-th page, turned to with \">>\" (else the first)\n"
           "  --all                       every page from the first, each text line once\n"
           "The mode and character set chosen are kept for the viewer, as its OK button keeps them.\n";
}

}  // namespace duvo::cli
