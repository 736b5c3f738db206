/*
 * Builds the roff source of the two manual pages. Page lays out what both share: the header, NAME,
 * a SYNOPSIS with --help and --version lines, DESCRIPTION, the page's own sections, the home and
 * file text from HomeSections, and SEE ALSO. DuvoManPage fills its own part with a subsection for
 * every command, giving its summary and, except for help, its usage kept line for line, then the
 * exit status. DuvodiskManPage adds no sections of its own. File names come from the constants the
 * programs use.
 */
#include "packaging/manual_pages.h"

#include "app/about_dialog.h"
#include "app/event_log.h"
#include "app/settings.h"
#include "gui/desktop_command_line.h"
#include "packaging/command_usage.h"
#include "packaging/roff.h"
#include "platform/drives/drive_map.h"

namespace duvo::packaging {

namespace {

// Where both programs keep their files: the home directory's rule and what lies there.
std::string HomeSections() {
    // Each .TP with .B makes a tagged paragraph whose bold tag is the variable or file name. The
    // file-name constants are spliced in as they are, while the explanations go through RoffText.
    return ".SH ENVIRONMENT\n"
           ".TP\n.B DUVO_HOME\n" +
           RoffText("The home directory, whatever else is set.") +
           "\n"
           ".TP\n.B XDG_CONFIG_HOME\n" +
           RoffText(
               "An installed program keeps its home directory in $XDG_CONFIG_HOME/duvodisk, or in "
               "~/.config/duvodisk when XDG_CONFIG_HOME is not set. A program run from its build "
               "folder keeps it in that folder.") +
           "\n"
           ".SH FILES\n"
           ".TP\n.B " +
           app::kSettingsFileName + "\n" + RoffText("The settings, in the home directory.") +
           "\n"
           ".TP\n.B " +
           app::kEventLogFileName + "\n" +
           RoffText("The diagnostic log, beside the settings, when the log is on.") +
           "\n"
           ".TP\n.B " +
           drives::kDriveMapFileName + "\n" +
           RoffText(
               "The drive map: which drive each letter is and which disk file is in it. Without it, "
               "A: is a 1.44 meg drive and B: a 2.88 meg drive, each holding a blank disk kept in the "
               "home directory (disk-a.dti, disk-b.dti), and C: is the folder drive_c there.") +
           "\n";
}

// The parts in which the two pages differ; the rest is the same for both.
struct PageParts {
    const char* name;      // duvo
    const char* title;     // DUVO
    const char* purpose;   // of the NAME line
    const char* synopsis;  // roff, after the program's name
    std::string description;
    // Already roff: Page appends it unchanged, while description goes through RoffParagraphs.
    std::string afterDescription;  // roff sections before the environment
    const char* other;             // the other program, for SEE ALSO
};

std::string Page(const PageParts& parts) {
    const std::string name = parts.name;
    // The .TH fields are the title, section 1, an empty date, the source string with the version,
    // and the manual's name. The C++ "\\-" is roff's \-, the minus in the NAME line.
    return std::string(".TH ") + parts.title + " 1 \"\" \"DUVODisk " + app::kVersionText +
           "\" \"User Commands\"\n" + ".SH NAME\n" + name + " \\- " + parts.purpose + "\n" +
           ".SH SYNOPSIS\n.B " + name + "\n" + parts.synopsis + ".br\n.B " + name + " \\-\\-help\n.br\n.B " +
           name + " \\-\\-version\n" + ".SH DESCRIPTION\n" + RoffParagraphs(parts.description) +
           parts.afterDescription + HomeSections() + ".SH \"SEE ALSO\"\n.BR " + parts.other + " (1)\n";
}

}  // namespace

std::string DuvoManPage() {
    std::string commands = ".SH COMMANDS\n";
    for (const cli::Command& command : cli::Commands()) {
        // The command name joins "duvo " inside RoffText, so any hyphen in it is escaped. The
        // summary gets a full stop appended on the next line.
        commands += ".SS " + RoffText(std::string("duvo ") + command.name) + "\n";
        commands += RoffText(std::string(command.summary) + ".") + "\n";
        if (!IsHelpCommand(command)) commands += ".PP\n" + RoffVerbatim(UsageOf(command));
    }
    // Blank lines in the exit status text split it into separate .PP paragraphs.
    commands += ".SH \"EXIT STATUS\"\n" + RoffParagraphs(cli::kExitStatusText);
    return Page({"duvo", "DUVO", "format, copy, analyse and browse floppy disks from the command line",
                 ".I COMMAND\n.RI [ ARGUMENTS ]\n.br\n.B duvo help\n", cli::kDuvoDescription, commands,
                 "duvodisk"});
}

std::string DuvodiskManPage() {
    // The empty afterDescription takes this page straight from its description to the environment
    // and files.
    return Page({"duvodisk", "DUVODISK", "format, copy, analyse and browse floppy disks in a window",
                 ".RI [ FILE ]\n", gui::kDesktopDescription, "", "duvo"});
}

}  // namespace duvo::packaging
