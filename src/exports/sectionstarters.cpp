/*
 * Gets the number of starters of a class and section, either from the user or from text given
 * beforehand, and hands both out as the same StartersSource shape. askingStarters wraps
 * askSectionStarters. That function loops on prompts.askText until it gets a digits-only answer or
 * Cancel, and each answer is cached in a hash that all copies of the returned function share.
 * givenStarters only looks up a fixed hash, which parseGivenStarters fills one "FCC:SECTION=N"
 * text at a time. startersKeyTyped is the per-key filter of the same Starters box.
 */
#include "sectionstarters.h"

#include "prompts.h"

#include <QRegularExpression>
#include <memory>

namespace rw::exports {

namespace {

// True for the empty text. isDigit alone would also take digits of other scripts, so code points
// above 127 are refused, which leaves only 0 to 9.
bool allDigits(const QString &text)
{
    for (QChar c : text) {
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    }
    return true;
}

} // namespace

QString startersQuestion(const QString &classText, const QString &sectionText)
{
    return kStartersExplained + kCrLf + kStartersAsked + kCrLf + QStringLiteral("Class: ") + classText
           + QStringLiteral("   Section: ") + sectionText + kCrLf + QStringLiteral("Starters");
}

forms::KeyResult startersKeyTyped(Prompts &prompts, const QString &key)
{
    if (key.isEmpty() || allDigits(key))
        return {};
    // Enter does not end the box: the user is told to use Tab instead, and the key is dropped.
    if (key == QLatin1String("\r") || key == QLatin1String("\n")) {
        prompts.information(kUseTabKey, 0, kSectionStartersCaption);
        return {forms::KeyAction::Drop, {}};
    }
    // Backspace, Tab and Escape do their usual work.
    if (key.size() == 1 && key.at(0).category() == QChar::Other_Control)
        return {};
    // Any other printable key, such as "a", is reported as invalid input and dropped.
    prompts.error(forms::invalidInput(key), 0, kSectionStartersCaption);
    return {forms::KeyAction::Drop, {}};
}

QString askSectionStarters(Prompts &prompts, const QString &classText, const QString &sectionText)
{
    const QString label = startersQuestion(classText, sectionText);
    // Kept across rounds so the box shows the previous text again; it is cleared after a non-digit
    // answer so the next round starts empty.
    QString typed;
    for (;;) {
        const std::optional<QString> answer = prompts.askText(kSectionStartersCaption, label, typed);
        // Cancel gives kNoStarters at once rather than asking again.
        if (!answer)
            return kNoStarters;
        typed = answer->trimmed();
        if (typed.isEmpty()) {
            prompts.error(kStartersRequired, 0, kSectionStartersCaption);
            continue;
        }
        if (!allDigits(typed)) {
            // Only the first offending character is named: "12a4b" reports "a".
            for (QChar c : typed) {
                if (!allDigits(QString(c))) {
                    prompts.error(forms::invalidInput(QString(c)), 0, kSectionStartersCaption);
                    break;
                }
            }
            typed.clear();
            continue;
        }
        return typed;
    }
}

StartersSource askingStarters(Prompts &prompts, std::function<QString(qint64)> classText,
                              std::function<QString(const QString &)> sectionText)
{
    // Asked once: a second printing of the same pages asks nothing.
    auto asked = std::make_shared<GivenStarters>();
    // prompts is captured by reference, so the returned source must not outlive it. The shared
    // pointer lets every copy of the source use one cache.
    return [&prompts, classText = std::move(classText), sectionText = std::move(sectionText),
            asked](qint64 classFcc, const QString &section) {
        const QPair<qint64, QString> key(classFcc, section);
        const auto known = asked->constFind(key);
        if (known != asked->constEnd())
            return *known;
        // Without classText the class shows as its ClassFCC number; without sectionText the
        // section letter shows as it is.
        const QString answer = askSectionStarters(prompts, classText ? classText(classFcc) : QString::number(classFcc),
                                                  sectionText ? sectionText(section) : section);
        // A cancelled answer is cached too, so "N/A" stands for that class and section without
        // asking again.
        asked->insert(key, answer);
        return answer;
    };
}

StartersSource givenStarters(GivenStarters given)
{
    return [given = std::move(given)](qint64 classFcc, const QString &section) {
        return given.value(qMakePair(classFcc, section), kNoStarters);
    };
}

bool parseGivenStarters(const QString &text, GivenStarters &into)
{
    // "123:o=14" stores the key (123, "O") with "14". The section is one letter or digit,
    // upper-cased on storing. A later text for the same pair replaces the earlier one.
    static const QRegularExpression form(QStringLiteral("^(\\d+):([0-9A-Za-z])=(\\d+)$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch())
        return false;
    into.insert(qMakePair(m.captured(1).toLongLong(), m.captured(2).toUpper()), m.captured(3));
    return true;
}

} // namespace rw::exports
