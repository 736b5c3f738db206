/*
 * Builds the help window: a top-level widget with a text browser under a row of Contents, Back and
 * Close buttons, whose pages are numbered topics stored under qrc:/help. ShowTopic records the
 * topic and loads its page, or shows an inline page that links to Contents when no resource file
 * exists, then brings the window forward. The window title follows the browser's document title
 * through the sourceChanged connection. The inline page is set with setHtml rather than setSource,
 * so ShowTopic updates the title itself.
 */
#include "gui/help_window.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace duvo::gui {

namespace {
constexpr int kContentsTopic = 800;
const QSize kFirstSize(560, 600);
const QSize kSmallestSize(360, 320);
constexpr int kPageMargin = 12;
}  // namespace

QUrl HelpPage(int topic) {
    // Topic 800 gives qrc:/help/800.html; ShowTopic checks the same number as the file path
    // :/help/800.html.
    return QUrl(QStringLiteral("qrc:/help/%1.html").arg(topic));
}

// Qt::Window makes this a separate top-level window even when it has a parent, so it is never laid
// out inside that parent.
HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window), browser_(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("Help"));
    setMinimumSize(kSmallestSize);
    resize(kFirstSize);
    // Links are followed inside the browser instead of being passed to the desktop, so links
    // between qrc topic pages work and build the Back history.
    browser_->setOpenExternalLinks(false);
    browser_->document()->setDocumentMargin(kPageMargin);

    auto* contents = new QPushButton(tr("&Contents"), this);
    auto* back = new QPushButton(tr("&Back"), this);
    auto* close = new QPushButton(tr("C&lose"), this);
    connect(contents, &QPushButton::clicked, this, [this] { ShowTopic(kContentsTopic); });
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    // Back is enabled only while the browser has history, and it starts disabled below because no
    // page has loaded yet.
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] { ShowTitle(); });
    back->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_);
}

void HelpWindow::ShowTopic(int topic) {
    topic_ = topic;
    const QUrl page = HelpPage(topic);
    // This is the file form of the qrc URL that HelpPage builds; a topic with no resource is never
    // given to setSource.
    if (QFile::exists(QStringLiteral(":/help/%1.html").arg(topic))) {
        browser_->setSource(page);
    } else {
        // The link holds the Contents page's qrc URL, so clicking it loads topic 800 as a normal
        // source.
        browser_->setHtml(tr("<h2>No help</h2><p>There is no help page for topic %1.</p>"
                             "<p><a href=\"%2\">Contents</a></p>")
                              .arg(topic)
                              .arg(HelpPage(kContentsTopic).toString()));
        ShowTitle();
    }
    // show, raise and activateWindow also bring forward a window that is already open, even when
    // it lies behind others.
    show();
    raise();
    activateWindow();
}

void HelpWindow::ShowTitle() {
    const QString page = browser_->documentTitle();
    // An empty document title, as with the inline page, which has no title element, leaves just
    // the program name.
    setWindowTitle(page.isEmpty() ? tr("DUVODisk Help") : tr("DUVODisk Help - %1").arg(page));
}

}  // namespace duvo::gui
