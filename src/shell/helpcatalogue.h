#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QUrl>

namespace rw {

// Windows and message boxes name a help topic by number; a widget carries its
// topic in this dynamic property, and F1 shows the nearest one.
inline constexpr char kHelpTopicProperty[] = "helpTopic";

// The help pages built into the program (HTML as Qt resources under
// ":/help"). topics.txt maps each topic number to a page and its anchor
// "t<number>". When the pages are missing the catalogue is simply empty and
// help shows nothing.
class HelpCatalogue {
public:
    struct Topic {
        int number = 0;
        QString page;  // file name below the help folder
        QString title;
    };

    // The catalogue of the built-in pages.
    static const HelpCatalogue &builtIn();
    // A catalogue read from another folder (tests).
    static HelpCatalogue fromFolder(const QString &folder);

    bool isAvailable() const { return m_available; }
    QUrl contentsUrl() const;             // empty when not available
    QUrl topicUrl(int topic) const;       // the contents when the topic has no page
    bool hasTopic(int topic) const { return m_topics.contains(topic); }
    QList<Topic> topics() const { return m_topics.values(); } // by number
    QString folder() const { return m_folder; }

private:
    QString m_folder;
    bool m_available = false;
    QMap<int, Topic> m_topics;
};

} // namespace rw
