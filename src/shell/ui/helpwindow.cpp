/*
 * Gives a help window with a numbered topic list from HelpCatalogue, a browser and Back, Forward
 * and Contents buttons. open loads a URL and scrolls to its fragment. It runs the window modally
 * when another modal window is active, and otherwise shows and raises it. HelpKeyFilter catches F1
 * once per key press and finds a topic from the highlighted menu action, or from
 * kHelpTopicProperty on the focus widget or its parents, and then on the active window. It shows
 * that topic, or the contents when none is found.
 */
#include "helpwindow.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace rw {

HelpWindow::HelpWindow(const HelpCatalogue &catalogue, QWidget *parent)
    : QDialog(parent, Qt::Window), m_catalogue(catalogue)
{
    setWindowTitle(tr("Ringwell! Help"));

    m_topics = new QListWidget(this);
    auto *contents = new QListWidgetItem(tr("Contents"), m_topics);
    // Contents carries 0, and the activation handler sends 0 or less to the contents page.
    contents->setData(Qt::UserRole, 0);
    for (const HelpCatalogue::Topic &t : m_catalogue.topics()) {
        auto *item = new QListWidgetItem(QStringLiteral("%1  %2").arg(t.number).arg(t.title), m_topics);
        item->setData(Qt::UserRole, t.number);
    }
    auto *topicsLabel = new QLabel(tr("&Topics by number"), this);
    topicsLabel->setBuddy(m_topics);
    // Activating an item, by double click or Enter, loads its page into the browser.
    connect(m_topics, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        const int topic = item->data(Qt::UserRole).toInt();
        m_browser->setSource(topic > 0 ? m_catalogue.topicUrl(topic) : m_catalogue.contentsUrl());
    });

    m_browser = new QTextBrowser(this);
    m_browser->setOpenExternalLinks(true);

    auto *back = new QPushButton(tr("&Back"), this);
    auto *forward = new QPushButton(tr("&Forward"), this);
    auto *home = new QPushButton(tr("C&ontents"), this);
    // Both start disabled; the browser enables them once it reports history to go back or forward
    // to.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(home, &QPushButton::clicked, this, [this] { m_browser->setSource(m_catalogue.contentsUrl()); });
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    auto *close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(close, &QDialogButtonBox::rejected, this, &HelpWindow::reject);

    auto *left = new QWidget(this);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(topicsLabel);
    leftLayout->addWidget(m_topics);
    auto *splitter = new QSplitter(this);
    splitter->addWidget(left);
    splitter->addWidget(m_browser);
    splitter->setStretchFactor(1, 1);
    // Starting widths of the list and the page; the stretch factor gives any extra width to the
    // browser.
    splitter->setSizes({260, 640});

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addWidget(home);
    buttons->addStretch();
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(splitter);
    layout->addLayout(buttons);
    resize(960, 620);
}

QUrl HelpWindow::currentUrl() const
{
    return m_browser->source();
}

void HelpWindow::showContents()
{
    open(m_catalogue.contentsUrl());
}

void HelpWindow::showTopic(int topic)
{
    open(m_catalogue.topicUrl(topic));
}

void HelpWindow::open(const QUrl &url)
{
    if (url.isEmpty()) // no help pages: nothing to show, nothing to say
        return;
    m_browser->setSource(url);
    // A URL such as a topic with an anchor scrolls to that anchor after loading.
    if (url.hasFragment())
        m_browser->scrollToAnchor(url.fragment());

    QWidget *modal = QApplication::activeModalWidget();
    // exec only returns once the window is closed, so open blocks here; the window is hidden first
    // so that exec shows it again as a modal window.
    if (modal && modal != this) {
        // Another modal window would block a window beside it.
        if (isVisible())
            hide();
        exec();
        return;
    }
    // With no other modal window, the help window stays non-modal and is only brought to the
    // front.
    if (!isVisible())
        show();
    raise();
    activateWindow();
}

int HelpKeyFilter::topicFor(QWidget *focus)
{
    // The nearest positive topic wins: a button without the property inside a page marked 12 gives
    // 12; with none found, the result is 0.
    for (QWidget *w = focus; w; w = w->parentWidget()) {
        const int topic = w->property(kHelpTopicProperty).toInt();
        if (topic > 0)
            return topic;
    }
    return 0;
}

bool HelpKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    // Anything but an F1 press passes through untouched.
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_F1)
        return QObject::eventFilter(watched, event);
    // The event reaches the filter once per receiver on its way up; act once.
    QWidget *focus = QApplication::focusWidget();
    // With a popup open only the popup counts; otherwise the focus widget counts, or the active
    // window when nothing has focus.
    const bool first = watched == QApplication::activePopupWidget()
        || (QApplication::activePopupWidget() == nullptr
            && (watched == focus || (focus == nullptr && watched == QApplication::activeWindow())));
    if (!first)
        return QObject::eventFilter(watched, event);

    int topic = 0;
    // In a menu, the topic comes from the highlighted action, and the menu and all its parent
    // menus close so the help window is not left behind them.
    if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
        if (QAction *action = menu->activeAction())
            topic = action->property(kHelpTopicProperty).toInt();
        menu->close();
        for (QWidget *w = menu->parentWidget(); w; w = w->parentWidget()) {
            if (auto *parent = qobject_cast<QMenu *>(w))
                parent->close();
        }
    } else {
        topic = topicFor(focus);
        // A focus chain without a topic falls back to the active window's own chain.
        if (topic == 0 && QApplication::activeWindow())
            topic = topicFor(QApplication::activeWindow());
    }
    if (topic > 0)
        m_help.showTopic(topic);
    else
        m_help.showContents();
    // F1 is consumed here, so no widget below ever receives it.
    return true;
}

} // namespace rw
