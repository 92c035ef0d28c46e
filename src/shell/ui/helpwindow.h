#pragma once

#include "helpcatalogue.h"

#include <QDialog>

class QListWidget;
class QTextBrowser;

namespace rw {

// The help window: the contents page and the list of topics by number on
// the left, the page on the right.
class HelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(const HelpCatalogue &catalogue, QWidget *parent = nullptr);

    // Shows a page. While a modal window is open the help runs modally on
    // top of it, so that it can be read and closed; otherwise it stays open
    // beside the program. Does nothing when there are no help pages.
    void showContents();
    void showTopic(int topic);

    QUrl currentUrl() const;
    QTextBrowser *browser() const { return m_browser; }

private:
    void open(const QUrl &url);

    const HelpCatalogue &m_catalogue;
    QListWidget *m_topics = nullptr;
    QTextBrowser *m_browser = nullptr;
};

// F1 anywhere in the program shows the help topic of the focused control or
// its nearest window (the "helpTopic" property), or of the highlighted menu
// command; without a topic, the contents.
class HelpKeyFilter : public QObject {
    Q_OBJECT
public:
    HelpKeyFilter(HelpWindow &help, QObject *parent = nullptr) : QObject(parent), m_help(help) {}

    // The topic F1 would show for the widget that has the keyboard now.
    static int topicFor(QWidget *focus);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    HelpWindow &m_help;
};

} // namespace rw
