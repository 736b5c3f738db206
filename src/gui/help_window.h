#pragma once

#include <QTextBrowser>
#include <QWidget>

namespace duvo::gui {

// The help: short pages of our own, one per topic number (resources/help/800.html ...), in a window of
// its own that the program's dialogs never block.
class HelpWindow final : public QWidget {
  public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the window at the topic's page; a topic without a page says so.
    void ShowTopic(int topic);
    int topic() const { return topic_; }
    QTextBrowser* browser() const { return browser_; }

  private:
    void ShowTitle();

    QTextBrowser* browser_;
    int topic_ = 0;
};

// The page of a topic, as the help window loads it.
QUrl HelpPage(int topic);

}  // namespace duvo::gui
