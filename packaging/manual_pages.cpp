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

std::string Header(const char* name) {
    return std::string(".TH ") + name + " 1 \"\" \"DUVODisk " + app::kVersionText + "\" \"User Commands\"\n";
}

// Where both programs keep their files: the home directory's rule and what lies there.
std::string HomeSections() {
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

}  // namespace

std::string DuvoManPage() {
    std::string page = Header("DUVO");
    page += ".SH NAME\nduvo \\- format, copy, analyse and browse floppy disks from the command line\n";
    page +=
        ".SH SYNOPSIS\n.B duvo\n.I COMMAND\n.RI [ ARGUMENTS ]\n.br\n.B duvo help\n.br\n"
        ".B duvo \\-\\-help\n.br\n.B duvo \\-\\-version\n";
    page += ".SH DESCRIPTION\n" + RoffParagraphs(cli::kDuvoDescription);
    page += ".SH COMMANDS\n";
    for (const cli::Command& command : cli::Commands()) {
        page += ".SS " + RoffText(std::string("duvo ") + command.name) + "\n";
        page += RoffText(std::string(command.summary) + ".") + "\n";
        if (!IsHelpCommand(command)) page += ".PP\n" + RoffVerbatim(UsageOf(command));
    }
    page += ".SH \"EXIT STATUS\"\n" + RoffParagraphs(cli::kExitStatusText);
    page += HomeSections();
    page += ".SH \"SEE ALSO\"\n.BR duvodisk (1)\n";
    return page;
}

std::string DuvodiskManPage() {
    std::string page = Header("DUVODISK");
    page += ".SH NAME\nduvodisk \\- format, copy, analyse and browse floppy disks in a window\n";
    page +=
        ".SH SYNOPSIS\n.B duvodisk\n.RI [ FILE ]\n.br\n.B duvodisk \\-\\-help\n.br\n"
        ".B duvodisk \\-\\-version\n";
    page += ".SH DESCRIPTION\n" + RoffParagraphs(gui::kDesktopDescription);
    page += HomeSections();
    page += ".SH \"SEE ALSO\"\n.BR duvo (1)\n";
    return page;
}

}  // namespace duvo::packaging
