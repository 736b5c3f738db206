/*
 * Handles `duvo setup`: option and value pairs are parsed into SetupArguments, texts the boxes
 * will shorten are warned about, and the terminal driver's script then presses Setup in the main
 * dialog and sets the setup dialog, plus its boot-file list when needed. With no option the script
 * reads both dialogs, prints them and cancels each. The setup dialog gets OK only when one of its
 * own options was given, so the boot-file list alone can change without rewriting the setup keys.
 */
#include "cli/setup_command.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "app/boot_file_list_dialog.h"
#include "app/settings.h"
#include "app/settings_keys.h"
#include "app/setup_dialog.h"
#include "cli/number_argument.h"
#include "cli/program_command.h"
#include "format/main_dialog.h"
#include "format/system_file_transfer.h"

namespace duvo::cli {

namespace {

namespace sd = app::setup_dialog;
namespace bf = app::boot_file_list;

// The check boxes that an on|off flag sets.
struct SwitchFlag {
    const char* flag;
    int id;
};

// ParseValue searches this table before any other option, so a name listed here never reaches the
// rest.
constexpr SwitchFlag kSwitches[] = {
    {"--detect-old", sd::kDetectOldFormat},
    {"--non-dos", sd::kIncludingNonDos},
    {"--log", sd::kDiagnosticLog},
    {"--level2", sd::kLevel2Verify},
    {"--keep-label", sd::kSaveLabel},
    {"--keep-serial", sd::kSaveSerial},
    {"--increment-serial", sd::kIncrementSerial},
    {"--ignore-copy-errors", sd::kIgnoreCopyErrors},
    {"--no-prompt", sd::kDoNotPrompt},
    {"--boot-from-c", sd::kBootFromC},
};

constexpr int kRetryOff = 0;  // --retry off: the count stays, retrying goes off

// Everything read from the command line; an empty optional or map leaves that control as the
// dialog shows it.
struct SetupArguments {
    // A mask from 0 to 7: 1 beeps on error, 2 on warning, 4 when done.
    std::optional<int> beep;
    std::map<int, bool> switches;  // check box id: checked
    std::optional<int> retry;      // an item's number (1 .. 8, 10), or kRetryOff
    std::optional<int> dmfGap;
    std::optional<std::string> message1;
    std::optional<std::string> message2;
    // Up to kBootFileCount names, empty ones included; rows past the list are emptied.
    std::optional<std::vector<std::string>> bootFiles;
    std::optional<int> bootCount;

    // bootFiles and bootCount are not counted here: they belong to the boot-file list, and only
    // these fields decide whether the setup dialog is pressed OK.
    bool SetsSetup() const { return beep || !switches.empty() || retry || dmfGap || message1 || message2; }
    bool SetsBootFiles() const { return bootFiles || bootCount; }
};

// Keeps empty names: "A,,B" gives A, an empty name, B. getline yields nothing after a trailing
// comma, so "A," gets its empty second name here; empty text gives no names.
std::vector<std::string> SplitNames(const std::string& list) {
    std::vector<std::string> names;
    std::istringstream in(list);
    for (std::string name; std::getline(in, name, ',');) names.push_back(name);
    if (!list.empty() && list.back() == ',') names.emplace_back();
    return names;
}

// Only real line breaks are refused; ~ and ^ pass through unchanged.
std::string ReadMessage(const std::string& name, const std::string& text, std::optional<std::string>& out) {
    const bool oneLine =
        std::none_of(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; });
    if (!oneLine) return name + " is one line: ~ stands for a carriage return and ^ for a line feed.";
    out = text;
    return {};
}

// Tries the switch table, then each named option in turn; an unknown name reaches the last line.
// Each branch overwrites only its own field, so a repeated flag keeps its last value.
std::string ParseValue(const std::string& name, const std::string& value, SetupArguments& parsed) {
    for (const SwitchFlag& each : kSwitches) {
        if (name != each.flag) continue;
        if (value != "on" && value != "off") return name + " takes on or off.";
        parsed.switches[each.id] = value == "on";
        return {};
    }
    if (name == "--beep") {
        const std::string problem = ReadRanged(name, value, 0, 7, parsed.beep);
        // The beep hint is added only to a failure; success returns the empty string.
        return problem.empty() ? problem : problem + " Add 1 to beep on error, 2 on warning, 4 when done.";
    }
    if (name == "--retry") {
        int count = 0;
        // A number must also equal one of kRetryItems as text, so a value that reads as a number
        // but is no item's text is refused.
        if (value == "off") {
            parsed.retry = kRetryOff;
        } else if (ReadNumber(value, count) &&
                   std::find(std::begin(sd::kRetryItems), std::end(sd::kRetryItems), value) !=
                       std::end(sd::kRetryItems)) {
            parsed.retry = count;
        } else {
            return "--retry takes a number from 1 to 8, or 10, or off.";
        }
        return {};
    }
    if (name == "--dmf-gap") return ReadRanged(name, value, app::kDmfGapLow, app::kDmfGapHigh, parsed.dmfGap);
    if (name == "--msg1") return ReadMessage(name, value, parsed.message1);
    if (name == "--msg2") return ReadMessage(name, value, parsed.message2);
    if (name == "--boot-files") {
        std::vector<std::string> names = SplitNames(value);
        // Only the count is checked here; names that are too long are warned about later in
        // WarnOfTexts and kept as typed.
        if (names.size() > app::kBootFileCount) return "--boot-files takes at most 8 names.";
        parsed.bootFiles = std::move(names);
        return {};
    }
    // 0 unchecks every row and kBootFileCount checks them all.
    if (name == "--boot-count") return ReadRanged(name, value, 0, app::kBootFileCount, parsed.bootCount);
    return "there is no option \"" + name + "\".";
}

// The problem with the command line, or an empty string.
std::string ParseSetupArguments(std::span<const std::string> arguments, SetupArguments& parsed) {
    // Arguments come strictly in pairs and i skips each value, so "--msg1 --log" sets message1 to
    // "--log".
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (!name.starts_with("--")) return "there is no option \"" + name + "\".";
        if (i + 1 == arguments.size()) return name + " needs a value.";
        if (std::string problem = ParseValue(name, arguments[++i], parsed); !problem.empty()) return problem;
    }
    return {};
}

// What the boxes cut or a format will not find; the names are stored as typed all the same.
void WarnOfTexts(const SetupArguments& parsed, std::ostream& err) {
    // Only warns: a --msg1 longer than kMessage1Length is still typed in full.
    auto cut = [&err](const char* flag, const std::optional<std::string>& text, int length) {
        if (text && text->size() > static_cast<std::size_t>(length))
            err << "duvo setup: " << flag << " keeps its first " << length << " characters.\n";
    };
    cut("--msg1", parsed.message1, sd::kMessage1Length);
    cut("--msg2", parsed.message2, sd::kMessage2Length);
    if (!parsed.bootFiles) return;
    for (const std::string& name : *parsed.bootFiles) {
        // The 8.3 test looks at the kept part, the text the row will hold; an empty name empties
        // its row and gets no warning.
        const std::string kept = name.substr(0, bf::kNameLength);
        if (kept.size() < name.size())
            err << "duvo setup: \"" << name << "\" keeps its first " << bf::kNameLength << " characters.\n";
        if (!kept.empty() && !format::IsPlainBootFileName(kept))
            err << "duvo setup: \"" << kept << "\" is no plain 8.3 name; a format will not find it.\n";
    }
}

// Only given options touch the dialog, so every other control stays as it opened.
void ScriptSetup(const SetupArguments& parsed, const app::Settings& shown, user::DialogVisit& setup) {
    if (parsed.beep) {
        // --beep 5 is 1 plus 4: beep on error on, on warning off, when done on.
        setup.Check(sd::kBeepOnError, (*parsed.beep & 1) != 0)
            .Check(sd::kBeepOnWarning, (*parsed.beep & 2) != 0)
            .Check(sd::kBeepWhenDone, (*parsed.beep & 4) != 0);
    }
    // "(Including non-DOS)" can be reached only while "Detect old formatting " is checked.
    const auto detectOld = parsed.switches.find(sd::kDetectOldFormat);
    const auto nonDos = parsed.switches.find(sd::kIncludingNonDos);
    // The non-DOS box can be reached only with Detect old formatting checked, so that box is
    // checked first.
    if (nonDos != parsed.switches.end())
        setup.Check(sd::kDetectOldFormat, true).Check(nonDos->first, nonDos->second);
    // Detect old formatting then gets its final value, the given one or the shown setting:
    // --non-dos on with detectOldFormat 0 checks the box, sets non-DOS, then unchecks it again.
    if (detectOld != parsed.switches.end() || nonDos != parsed.switches.end()) {
        setup.Check(sd::kDetectOldFormat,
                    detectOld != parsed.switches.end() ? detectOld->second : shown.detectOldFormat != 0);
    }
    // The two boxes handled above are skipped; the rest follow in id order, as the map keeps them.
    for (const auto& [id, on] : parsed.switches) {
        if (id != sd::kDetectOldFormat && id != sd::kIncludingNonDos) setup.Check(id, on);
    }
    // An empty optional never equals kRetryOff, so this branch runs only for off.
    if (parsed.retry == kRetryOff) {
        setup.Check(sd::kRetryOnError, false);
    } else if (parsed.retry) {
        // A number turns retrying on and selects the item whose text is that number.
        setup.Check(sd::kRetryOnError, true).SelectText(sd::kRetryCount, std::to_string(*parsed.retry));
    }
    if (parsed.dmfGap) setup.Type(sd::kDmfGap, std::to_string(*parsed.dmfGap));
    if (parsed.message1) setup.Type(sd::kMessage1, *parsed.message1);
    if (parsed.message2) setup.Type(sd::kMessage2, *parsed.message2);
}

void ScriptBootFiles(const SetupArguments& parsed, user::DialogVisit& list) {
    // Rows count from 1 and names from 0. With --boot-files A,B and --boot-count 1, row 1 gets A
    // checked, row 2 gets B unchecked, and the later rows are emptied and unchecked.
    for (int row = 1; row <= app::kBootFileCount; ++row) {
        const std::size_t index = static_cast<std::size_t>(row - 1);
        if (parsed.bootFiles)
            list.Type(bf::RowName(row), index < parsed.bootFiles->size() ? (*parsed.bootFiles)[index] : "");
        if (parsed.bootCount) list.Check(bf::RowCheck(row), row <= *parsed.bootCount);
    }
    list.Press(bf::kOk);
}

// Only trailing spaces are removed; leading spaces stay.
std::string Trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The setup dialog top to bottom, one option a line: a check box as on or off, the retry count beside
// its box, a field after its label.
std::string DescribeSetup(const user::Dialog& dialog) {
    std::string lines;
    std::string label;
    // Walks the controls in dialog order and keeps the last label, so each edit field takes the
    // text written before it.
    for (const user::ControlState& control : dialog.controls()) {
        switch (control.kind) {
            case user::ControlKind::kCheckBox:
                lines += Trimmed(control.text) + ": " + (control.checked ? "on" : "off") +
                         (control.enabled ? "" : " (greyed)") + "\n";
                break;
            case user::ControlKind::kDropDownList:
                // A drop-down list joins the line just written, before its newline: "Re-try on
                // error: on" becomes "Re-try on error: on, 3".
                lines.insert(lines.size() - 1, ", " + dialog.Text(control.id));
                break;
            case user::ControlKind::kText:
                label = control.text;
                break;
            case user::ControlKind::kEdit:
                // The label stays until the next text control, so it pairs with the following
                // edit.
                lines += label + ": " + control.text + "\n";
                break;
            default:
                break;
        }
    }
    return lines;
}

// "File 1: on  IO.SYS": whether the row is checked, and its name.
std::string DescribeBootFiles(const user::Dialog& dialog) {
    std::string lines;
    for (int row = 1; row <= app::kBootFileCount; ++row) {
        // Each row is a check box and a name field, found by row number through RowCheck and
        // RowName.
        const user::ControlState* check = dialog.Control(bf::RowCheck(row));
        lines +=
            check->text + " " + (check->checked ? "on " : "off") + " " + dialog.Text(bf::RowName(row)) + "\n";
    }
    return lines;
}

// Reads both dialogs without changing anything: Setup is pressed, the boot-file list is opened
// from the menu, and each dialog is described and cancelled when it is answered.
int ScriptShow(TerminalDriver& driver, std::ostream& out) {
    // Shared by both callbacks, which outlive this function, so the list's description can be
    // printed after the setup dialog's lines.
    auto bootFiles = std::make_shared<std::string>();
    user::InputScript& script = driver.script();
    script.At(format::kMainDialogTemplate.name).Press(format::main_dialog::kSetup);
    script.At(app::kSetupDialogTemplate.name).Menu(sd::kBootFiles);
    driver.AnswerWith(app::kBootFileListTemplate.name, [bootFiles](const user::Dialog& list) {
        *bootFiles = DescribeBootFiles(list);
        return user::UserInput::Press(bf::kCancel);
    });
    driver.AnswerWith(app::kSetupDialogTemplate.name, [bootFiles, &out](const user::Dialog& setup) {
        out << DescribeSetup(setup) << *bootFiles;
        return user::UserInput::Press(sd::kCancel);
    });
    return kExitOk;
}

int ScriptChanges(const SetupArguments& parsed, app::Program& program, TerminalDriver& driver) {
    user::InputScript& script = driver.script();
    script.At(format::kMainDialogTemplate.name).Press(format::main_dialog::kSetup);
    // This one visit takes the menu step, then the control changes, then the final press, in that
    // order.
    user::DialogVisit& setup = script.At(app::kSetupDialogTemplate.name);
    if (parsed.SetsBootFiles()) {
        // The boot-file list is scripted before the setup dialog's own controls.
        setup.Menu(sd::kBootFiles);
        ScriptBootFiles(parsed, script.At(app::kBootFileListTemplate.name));
    }
    ScriptSetup(parsed, program.settings, setup);
    // Without a change of its own the dialog is cancelled: its OK would write every one of its keys.
    setup.Press(parsed.SetsSetup() ? sd::kOk : sd::kCancel);
    return kExitOk;
}

}  // namespace

int RunSetupCommand(std::span<const std::string> arguments, const CommandContext& context) {
    // A help flag anywhere wins, even beside bad options; nothing is parsed and the program does
    // not start.
    if (std::any_of(arguments.begin(), arguments.end(),
                    [](const std::string& a) { return AsksForHelp(a); })) {
        PrintSetupUsage(context.out);
        return kExitOk;
    }
    SetupArguments parsed;
    const std::string problem = ParseSetupArguments(arguments, parsed);
    if (!problem.empty()) {
        context.err << "duvo setup: " << problem << "\nTry duvo help.\n";
        // A usage problem ends the command before any dialog opens.
        return kExitUsage;
    }
    // Warnings are printed and the run still goes ahead.
    WarnOfTexts(parsed, context.err);
    // No doneDialog is given, so the run succeeds when the script ends without an error shown.
    return RunProgramCommand(context, [&](app::Program& program, TerminalDriver& driver) {
        // No option at all means show; any option means change.
        if (!parsed.SetsSetup() && !parsed.SetsBootFiles()) return ScriptShow(driver, context.out);
        return ScriptChanges(parsed, program, driver);
    });
}

void PrintSetupUsage(std::ostream& out) {
    out << "duvo setup                     print the options of the setup dialog and the boot-file list\n"
           "duvo setup OPTION VALUE ...    set them as a user would, then press OK\n"
           "  --beep N                     0 to 7: add 1 to beep on error, 2 on warning, 4 when done\n"
           "  --detect-old on|off          \"Detect old formatting\"\n"
           "  --non-dos on|off             \"(Including non-DOS)\"\n"
           "  --log on|off                 \"Diagnostic log\" (DUV4.LOG)\n"
           "  --level2 on|off              \"Level 2 verify\"\n"
           "  --keep-label on|off          \"Save last volume label\"\n"
           "  --keep-serial on|off         \"Save last serial number\"\n"
           "  --increment-serial on|off    \"Increment serial #\"\n"
           "  --retry N|off                \"Re-try on error\": N is 1 to 8 or 10 (the item \"10\" stores "
           "9)\n"
           "  --ignore-copy-errors on|off  \"Ignore copy errors\"\n"
           "  --no-prompt on|off           \"Do not prompt\"\n"
           "  --dmf-gap N                  5 to 16\n"
           "  --msg1 TEXT, --msg2 TEXT     the boot messages (43 and 63 characters; ~ is a carriage return,\n"
           "                               ^ a line feed)\n"
           "  --boot-from-c on|off         \"Always boot from C: drive\"\n"
           "  --boot-files NAME,NAME,...   the boot-file list, up to 8 names of 12 characters; rows not "
           "named\n"
           "                               are emptied\n"
           "  --boot-count N               0 to 8: the first N rows are checked (copied), the others not\n"
           "What is not given keeps the value the dialog shows. The boot-file list is written when one of\n"
           "its options is given, the setup dialog when one of its own is.\n";
}

}  // namespace duvo::cli
