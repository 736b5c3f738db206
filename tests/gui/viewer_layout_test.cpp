// "View File Contents" on the screen: its columns and its text box hold a whole page, so that what the
// viewer pages by is what the user sees.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QWidget>

#include "browse/file_viewer.h"
#include "browse/viewer_page.h"
#include "gui_test_support.h"

namespace duvo::gui::test {
namespace {

namespace fv = browse::file_viewer;

TEST(ViewerLayout, EachColumnAndTheTextBoxHoldAWholePage) {
    EnsureApplication();
    GuiDriver driver;
    MessageLog log;
    DialogWindow* window = driver.WindowOf(driver.CreateModeless(browse::kFileViewerTemplate, log.Procedure(), nullptr));
    ASSERT_NE(window, nullptr);
    const struct {
        int id;
        int columns;  // characters on the widest line
        int lines;
    } cases[] = {
        {fv::kOffsets, 8, 16},                                      // "%8lu"
        {fv::kBinary, 32, 16},                                      // eight "%.3u " or "%.2x  "
        {fv::kCharacters, 8, 16},                                   //
        {fv::kText, static_cast<int>(browse::kTextColumns), 15},  // the fifteenth line starts the next page
    };
    for (const auto& c : cases) {
        QWidget* widget = window->ControlWidget(c.id);
        ASSERT_NE(widget, nullptr) << c.id;
        const QFontMetrics metrics(widget->font());
        EXPECT_GE(widget->width(), metrics.horizontalAdvance(QString(c.columns, QChar('W')))) << c.id;
        EXPECT_GE(widget->height(), metrics.lineSpacing() * c.lines) << c.id;
    }
}

}  // namespace
}  // namespace duvo::gui::test
