/*
 * Builds every dialog template of the program, plus the two test templates, through GuiDriver.
 * Each control has to become a widget of the right Qt class, named by its id, hidden or disabled
 * as its style bits say, and placed at its dialog-unit rectangle converted to pixels. A template
 * that names a menu has to get a menu bar whose actions match the menu's entries. ProgramChanges
 * drives one every-kind dialog through user::Dialog calls and checks that each change shows on its
 * widget at once, with no event loop running. The last test checks how DialogUnits scale with the
 * font.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QScrollBar>

#include "app/about_dialog.h"
#include "app/boot_file_list_dialog.h"
#include "app/disk_info_box.h"
#include "app/disk_prompt.h"
#include "app/setup_dialog.h"
#include "app/status_box.h"
#include "browse/dos_directory_browser.h"
#include "browse/file_viewer.h"
#include "browse/mac_directory_browser.h"
#include "copy/advanced_copy_dialog.h"
#include "copy/copy_dialog.h"
#include "copy/image_file_chooser.h"
#include "format/main_dialog.h"
#include "gui/icon_view.h"
#include "gui_test_support.h"
#include "test_templates.h"

namespace duvo::gui::test {
namespace {

using user::ControlKind;

// Every template of the program, and ours with every kind of control. A new dialog belongs here.
const user::DialogTemplate* const kTemplates[] = {
    &app::kAboutTemplate,
    &app::kDiskInfoBoxTemplate,
    &app::kDiskPromptTemplate,
    &app::kFormatDoneBoxTemplate,
    &app::kStatusBoxTemplate,
    &app::kSetupDialogTemplate,
    &app::kBootFileListTemplate,
    &format::kMainDialogTemplate,
    &copy::kCopyDialogTemplate,
    &copy::kAdvancedCopyDialogTemplate,
    &copy::kImageFileChooserTemplate,
    &browse::kDosDirectoryTemplate,
    &browse::kFileViewerTemplate,
    &browse::kMacDirectoryTemplate,
    &kEveryKindTemplate,
    &kPromptTemplate,
};

// The menu-bar test looks menus up here by name, and each TemplateRendering fixture registers all
// three with its driver.
const user::MenuTemplate* const kMenus[] = {&format::kHelpMenu, &app::kBootMenu, &kEveryKindMenu};

// The widget class that shows each kind of control.
const char* WidgetClass(const user::ControlTemplate& control) {
    // Widgets are matched with QObject::inherits, so a subclass of the named class passes. An
    // owner-drawn push button is expected to be a tool button.
    switch (control.kind) {
        case ControlKind::kText:
            return "QLabel";
        case ControlKind::kIcon:
            return "duvo::gui::IconView";
        case ControlKind::kFrame:
        case ControlKind::kEtchedLine:
            return "QFrame";
        case ControlKind::kGroupBox:
            return "QGroupBox";
        case ControlKind::kPushButton:
            return control.style & user::kOwnerDrawn ? "QToolButton" : "QPushButton";
        case ControlKind::kCheckBox:
            return "QCheckBox";
        case ControlKind::kRadioButton:
            return "QRadioButton";
        case ControlKind::kEdit:
            return "QLineEdit";
        case ControlKind::kListBox:
            return "QListWidget";
        case ControlKind::kDropDownList:
            return "QComboBox";
        case ControlKind::kScrollBar:
            return "QScrollBar";
        case ControlKind::kProgressBar:
            return "QProgressBar";
    }
    // Matches no class, so a control kind missing from the switch fails the class check.
    return "?";
}

class TemplateRendering : public ::testing::TestWithParam<const user::DialogTemplate*> {
  protected:
    static void SetUpTestSuite() { EnsureApplication(); }

    TemplateRendering() {
        // The menus are registered in the constructor, before any test creates a dialog that names
        // one.
        for (const user::MenuTemplate* menu : kMenus) driver.AddMenu(*menu);
    }

    GuiDriver driver;
    MessageLog log;
};

TEST_P(TemplateRendering, EveryControlHasItsWidgetInPlace) {
    const user::DialogTemplate& dialogTemplate = *GetParam();
    user::Dialog* dialog = driver.CreateModeless(dialogTemplate, log.Procedure(), nullptr);
    DialogWindow* window = driver.WindowOf(dialog);
    ASSERT_NE(window, nullptr);
    // A window is visible right after creation exactly when its template carries the
    // visible-dialog bit.
    EXPECT_EQ(window->isVisible(), (dialogTemplate.style & user::kVisibleDialog) != 0);
    EXPECT_EQ(window->windowTitle().toStdString(), dialogTemplate.caption);

    const DialogUnits& units = window->units();
    // The controls' widgets share one client widget, reached here as the parent of the first
    // control's widget; its size has to be the template's size in pixels.
    QWidget* client = window->WidgetAt(0)->parentWidget();
    EXPECT_EQ(client->size(), units.ToPixels(dialogTemplate.width, dialogTemplate.height));
    EXPECT_GE(window->minimumWidth(), client->width()) << "a dialog is never squeezed below its template";

    for (std::size_t index = 0; index < dialogTemplate.controls.size(); ++index) {
        const user::ControlTemplate& control = dialogTemplate.controls[index];
        SCOPED_TRACE(std::string(dialogTemplate.name) + " control " + std::to_string(control.id));
        QWidget* widget = window->WidgetAt(index);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->objectName(), QString::number(control.id));
        EXPECT_TRUE(widget->inherits(WidgetClass(control))) << widget->metaObject()->className();
        EXPECT_EQ(widget->isHidden(), (control.style & user::kHidden) != 0);
        EXPECT_EQ(widget->isEnabled(), (control.style & user::kDisabled) == 0);
        // The template's x, y, width and height are dialog units, converted with the same units as
        // the window.
        const QRect place = units.ToPixels(control.x, control.y, control.width, control.height);
        EXPECT_EQ(widget->pos(), place.topLeft());
        EXPECT_TRUE(client->rect().contains(widget->geometry())) << "the control lies outside its dialog";
        // Icons, drop-down lists and etched lines are checked for position only; their size may
        // differ from the template's.
        if (control.kind != ControlKind::kIcon && control.kind != ControlKind::kDropDownList &&
            control.kind != ControlKind::kEtchedLine) {
            EXPECT_EQ(widget->size(), place.size());
        }
    }
}

TEST_P(TemplateRendering, TheMenuOfTheTemplateIsItsMenuBar) {
    const user::DialogTemplate& dialogTemplate = *GetParam();
    DialogWindow* window = driver.WindowOf(driver.CreateModeless(dialogTemplate, log.Procedure(), nullptr));
    ASSERT_NE(window, nullptr);
    // A window has a menu bar exactly when its template names a menu; the test stops here if it
    // has none.
    ASSERT_EQ(window->menuBar() != nullptr, dialogTemplate.menu != nullptr);
    if (!window->menuBar()) return;
    const user::MenuTemplate* menu = nullptr;
    for (const user::MenuTemplate* each : kMenus) {
        // The template names its menu by string, and that string is compared with each listed
        // menu's name.
        if (std::string_view(each->name) == dialogTemplate.menu) menu = each;
    }
    ASSERT_NE(menu, nullptr);
    QStringList expected;
    for (const user::MenuEntry& entry : menu->entries) {
        expected.append(QString::fromLatin1(entry.text).remove(QLatin1Char('\b')));  // no character: a place
    }
    QStringList shown;
    for (QAction* action : window->menuBar()->actions()) shown.append(action->text());
    EXPECT_EQ(shown, expected);
}

// Each instance is named after its template, so template names have to be distinct and usable as
// test names.
INSTANTIATE_TEST_SUITE_P(Templates, TemplateRendering, ::testing::ValuesIn(kTemplates),
                         [](const ::testing::TestParamInfo<const user::DialogTemplate*>& info) {
                             return std::string(info.param->name);
                         });

class ProgramChanges : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { EnsureApplication(); }

    template <typename T>
    T* Widget(int id) {
        // qobject_cast gives null when the control's widget is not a T.
        return qobject_cast<T*>(window->ControlWidget(id));
    }

    GuiDriver driver;
    MessageLog log;
    // Members initialise in the order they are declared. The driver and log exist before the
    // dialog is created, and the window is looked up only after it.
    user::Dialog* dialog = driver.CreateModeless(kEveryKindTemplate, log.Procedure(), nullptr);
    DialogWindow* window = driver.WindowOf(dialog);
};

TEST_F(ProgramChanges, ShowAtOnce) {
    using namespace every_kind;
    dialog->SetText(kName, "DISK1");
    dialog->AddItem(kFiles, "ZETA.TXT");
    dialog->AddItem(kFiles, "alpha.txt");
    // The items go in out of order, and the list shows them sorted without regard to case. Index 2
    // is therefore ZETA.TXT.
    dialog->AddItem(kFiles, "Beta.txt");
    dialog->Select(kFiles, 2);
    dialog->AddItem(kKinds, "360 k");
    dialog->AddItem(kKinds, "1.44 meg");
    dialog->Select(kKinds, 1);
    dialog->Check(kCheck, true);
    // Checks control 16 within the radio group from kFirstRadio to kLastRadio, which leaves the
    // first radio unchecked.
    dialog->CheckRadio(kFirstRadio, kLastRadio, 16);
    dialog->Enable(kDisabledButton, true);
    dialog->ShowControl(kHiddenText, true);
    dialog->SetRange(kProgress, 0, 200);
    dialog->SetPosition(kProgress, 50);
    dialog->SetRange(kScroll, 0, 1000);
    dialog->SetPosition(kScroll, 700);
    // Moves the bar to x 4 and width 90, so its right edge is at 94. Its pixel width is
    // ToPixelsX(94) minus ToPixelsX(4), both edges rounded, and not a width of 90 rounded on its
    // own.
    dialog->MoveControl(kProgress, 4, 96, 90, 8);
    dialog->SetTitle("Renamed");

    EXPECT_EQ(Widget<QLineEdit>(kName)->text(), "DISK1");
    QListWidget* files = Widget<QListWidget>(kFiles);
    ASSERT_EQ(files->count(), 3);
    EXPECT_EQ(files->item(0)->text(), "alpha.txt");
    EXPECT_EQ(files->item(1)->text(), "Beta.txt");
    EXPECT_EQ(files->item(2)->text(), "ZETA.TXT");
    EXPECT_EQ(files->currentRow(), 2);
    EXPECT_EQ(Widget<QComboBox>(kKinds)->currentText(), "1.44 meg");
    EXPECT_TRUE(Widget<QAbstractButton>(kCheck)->isChecked());
    EXPECT_FALSE(Widget<QAbstractButton>(kFirstRadio)->isChecked());
    EXPECT_TRUE(Widget<QAbstractButton>(16)->isChecked());
    EXPECT_TRUE(window->ControlWidget(kDisabledButton)->isEnabled());
    EXPECT_FALSE(window->ControlWidget(kHiddenText)->isHidden());
    EXPECT_EQ(Widget<QProgressBar>(kProgress)->maximum(), 200);
    EXPECT_EQ(Widget<QProgressBar>(kProgress)->value(), 50);
    EXPECT_EQ(Widget<QProgressBar>(kProgress)->width(),
              window->units().ToPixelsX(94) - window->units().ToPixelsX(4));
    EXPECT_EQ(Widget<QScrollBar>(kScroll)->value(), 700);
    EXPECT_EQ(window->windowTitle(), "Renamed");

    // Emptying the list works on the same widget, so the pointer taken above stays valid.
    dialog->ClearList(kFiles);
    EXPECT_EQ(files->count(), 0);
    dialog->SetFocus(kName);
    EXPECT_EQ(window->focusWidget(), window->ControlWidget(kName));
}

TEST_F(ProgramChanges, TextsShowAsTheSystemMeantThem) {
    using namespace every_kind;
    // The OEM font shows the PC's bytes through code page 437.
    EXPECT_EQ(Widget<QLabel>(kBytes)->text(), QString::fromUtf8("☺░█"));
    // A static text's mnemonic leads to the control after it.
    EXPECT_EQ(Widget<QLabel>(kLabel)->buddy(), window->ControlWidget(kName));
    EXPECT_EQ(Widget<QLabel>(kUnnamed)->text(), "One");
    dialog->SetText(kUnnamed, "First");  // the first of the controls that share the id
    EXPECT_EQ(Widget<QLabel>(kUnnamed)->text(), "First");
    std::size_t second = 0;
    while (std::string_view(kEveryKindTemplate.controls[second].text) != "Two") ++second;
    EXPECT_EQ(qobject_cast<QLabel*>(window->WidgetAt(second))->text(), "Two");
    dialog->SetText(kHiddenText, "Line one\nline two");
    EXPECT_EQ(Widget<QLabel>(kHiddenText)->text(), "Line one\nline two");
    // Replacing the text keeps the label's horizontal centring.
    EXPECT_TRUE(Widget<QLabel>(kHiddenText)->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(Widget<QLineEdit>(kName)->maxLength(), 11);
    EXPECT_TRUE(Widget<QLineEdit>(kReadOnly)->isReadOnly());
}

TEST(DialogUnits, FollowTheFontAndKeepNeighboursTouching) {
    EnsureApplication();
    QFont font = QApplication::font();
    const DialogUnits units(font);
    EXPECT_GT(units.baseWidth(), 3.0);
    EXPECT_GT(units.baseHeight(), units.baseWidth());
    // Four horizontal units make one base width and eight vertical units make one base height,
    // each rounded to whole pixels.
    EXPECT_EQ(units.ToPixels(4, 8), QSize(qRound(units.baseWidth()), qRound(units.baseHeight())));
    for (int x : {0, 3, 7, 50, 133}) {
        // A 5-unit rectangle's last pixel column has to be followed directly by the first column
        // of the next one; for example, the rectangle at x 3 ends just before the one at x 8
        // begins.
        EXPECT_EQ(units.ToPixels(x, 0, 5, 5).right() + 1, units.ToPixels(x + 5, 0, 5, 5).left()) << x;
    }
    font.setPointSizeF(font.pointSizeF() * 2);
    // Doubling the point size has to make 100 horizontal units more than half as wide again. For
    // example, if they were 150 pixels, the doubled font has to give more than 225.
    EXPECT_GT(DialogUnits(font).ToPixelsX(100), units.ToPixelsX(100) * 3 / 2);
}

}  // namespace
}  // namespace duvo::gui::test
