/*
 * Opens the help window through GuiDriver for each topic from 800 to 813. Each time it checks that
 * the window shows the topic's page, that the page has a title and that the window title carries
 * it. Every numbered link in the page has to lead to a page found in the resources. A second test
 * checks that the first topic's page links to all the others.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "gui_test_support.h"

namespace duvo::gui::test {
namespace {

constexpr int kFirstTopic = 800;
constexpr int kLastTopic = 813;

QString PageText(int topic) {
    QFile page(QStringLiteral(":/help/%1.html").arg(topic));
    // A topic with no page gives an empty string, which the link check counts as a missing page.
    return page.open(QIODevice::ReadOnly) ? QString::fromUtf8(page.readAll()) : QString();
}

TEST(HelpWindow, OpensAtTheTopicsPageAndClosesWhenAsked) {
    EnsureApplication();
    GuiDriver driver;
    for (int topic = kFirstTopic; topic <= kLastTopic; ++topic) {
        SCOPED_TRACE(topic);
        driver.OpenHelp(topic);
        HelpWindow* help = driver.helpWindow();
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->isVisible());
        EXPECT_EQ(help->topic(), topic);
        EXPECT_EQ(help->browser()->source(), HelpPage(topic));
        EXPECT_FALSE(help->browser()->documentTitle().isEmpty());
        EXPECT_TRUE(help->windowTitle().contains(help->browser()->documentTitle()));
        // Every link of a page leads to a page that exists.
        const QString text = PageText(topic);
        QRegularExpressionMatchIterator links =
            QRegularExpression(QStringLiteral("href=\"(\\d+)\\.html\"")).globalMatch(text);
        while (links.hasNext()) EXPECT_FALSE(PageText(links.next().captured(1).toInt()).isEmpty());
    }
    // This topic lies just below the range and has no page; the window is expected to name the
    // number that was asked for.
    driver.OpenHelp(kFirstTopic - 1);
    EXPECT_TRUE(driver.helpWindow()->browser()->toPlainText().contains(QStringLiteral("799")));
    driver.CloseHelp();
    // The window object stays alive after closing, so helpWindow() can still be asked whether it
    // is visible.
    EXPECT_FALSE(driver.helpWindow()->isVisible());
}

TEST(HelpWindow, ContentsLeadsToEveryTopic) {
    EnsureApplication();
    const QString contents = PageText(kFirstTopic);
    for (int topic = kFirstTopic + 1; topic <= kLastTopic; ++topic) {
        // Topic 800 is the contents page, so it is not checked for a link to itself.
        EXPECT_TRUE(contents.contains(QStringLiteral("href=\"%1.html\"").arg(topic))) << topic;
    }
}

}  // namespace
}  // namespace duvo::gui::test
