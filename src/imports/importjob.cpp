/*
 * Parses the options of the headless import job and routes them to one of two importers: a CSV
 * register import when no column is given and the file does not start like a workbook, otherwise a
 * sheet import whose field matches and question answers come from the options. The sheet path sets
 * every answer before loading, stops when a question goes unanswered, and may save the comments
 * log whatever the outcome. Each path returns Done, Nothing, or BadArguments for options it cannot
 * use.
 */
#include "importjob.h"

#include "answeredprompts.h"
#include "csvregisterimport.h"
#include "datastore.h"
#include "importlog.h"
#include "reportsave.h"
#include "sheetimport.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

namespace rw::imports {

namespace {

// Compares the first eight bytes with two fixed file signatures; a file that cannot be opened, or
// is shorter, counts as not a workbook and so goes to the CSV import.
bool isWorkbook(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(8);
    return head.startsWith("PK\x03\x04") || head == QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
}

// "C" as column 2; -1 when it is not a column name.
int columnOf(const QString &letters)
{
    // Up to three letters are read as a base-26 number with A as 1: "C" gives 3, returned as 2;
    // "AA" gives 26*1+1 = 27, returned as 26. Lowercase letters count as capitals.
    if (letters.isEmpty() || letters.size() > 3)
        return -1;
    int column = 0;
    for (const QChar c : letters) {
        const QChar upper = c.toUpper();
        if (upper < u'A' || upper > u'Z')
            return -1;
        column = column * 26 + (upper.unicode() - u'A' + 1);
    }
    return column - 1;
}

int csvImport(DataStore &store, Register kind, const QString &file)
{
    CsvRegisterImport import(store, kind);
    // With no file named, the importer's own open() chooses its file; a failed open, or any
    // outcome other than Done, gives Nothing.
    if (!(file.isEmpty() ? import.open() : import.open(file)))
        return HeadlessTask::Nothing;
    return import.importRows() == Outcome::Done ? HeadlessTask::Done : HeadlessTask::Nothing;
}

// The log in the format its name asks for; a PDF is drawn with fonts, which
// a run without windows has only when it was started with a GUI application.
bool saveLog(const SheetImport &import, const QString &path, Prompts &prompts)
{
    reports::SaveFormat format = reports::SaveFormat::Pdf;
    // The suffix is compared with each known save format; the last match wins, and a suffix
    // matching none keeps the PDF default.
    for (const reports::SaveFormatInfo &info : reports::saveFormats()) {
        if (QFileInfo(path).suffix().compare(info.extension, Qt::CaseInsensitive) == 0)
            format = info.format;
    }
    if (format == reports::SaveFormat::Pdf && !qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        prompts.error(QStringLiteral("--log: a PDF log cannot be drawn without a display here; name a .txt, .csv or .rtf file"));
        return false;
    }
    QString error;
    if (!reports::saveReport(commentsLog(import), format, path, &error)) {
        prompts.error(error);
        return false;
    }
    return true;
}

int sheetImport(DataStore &store, AnsweredPrompts &prompts, Register kind, const QCommandLineParser &parser)
{
    SheetImport import(store, kind);
    const QStringList fields = SheetImport::fieldNames(kind);
    QList<QPair<int, int>> matches;
    // Each --column value is split at the first '=': "Rider Full Name=C" gives field "Rider Full
    // Name" and column 2; the field is looked up case-insensitively among the register's field
    // names.
    for (const QString &given : parser.values(QStringLiteral("column"))) {
        const QString field = given.section(QLatin1Char('='), 0, 0).trimmed();
        const int column = columnOf(given.section(QLatin1Char('='), 1).trimmed());
        qsizetype at = -1;
        for (qsizetype f = 0; f < fields.size(); ++f) {
            if (fields.at(f).compare(field, Qt::CaseInsensitive) == 0)
                at = f;
        }
        if (at < 0 || column < 0) {
            prompts.error(QStringLiteral("--column \"%1\": give a field (%2) = a column letter").arg(given, fields.join(QStringLiteral(", "))));
            return HeadlessTask::BadArguments;
        }
        matches.append({int(at), column});
    }
    const QString middle = parser.value(QStringLiteral("middle-name"));
    // The answers reach the importer before load, so any question asked from load on already has
    // its answer.
    if (middle == QLatin1String("first"))
        import.setMiddleNameAnswer(Button::Yes);
    else if (middle == QLatin1String("surname"))
        import.setMiddleNameAnswer(Button::No);
    else if (middle == QLatin1String("skip"))
        import.setMiddleNameAnswer(Button::Cancel);
    else if (!middle.isEmpty())
        return prompts.error(QStringLiteral("--middle-name takes first, surname or skip")), HeadlessTask::BadArguments;
    const QString replace = parser.value(QStringLiteral("replace"));
    if (replace == QLatin1String("yes") || replace == QLatin1String("no"))
        import.setReplaceAnswer(replace == QLatin1String("yes") ? Button::Yes : Button::No);
    else if (!replace.isEmpty())
        return prompts.error(QStringLiteral("--replace takes yes or no")), HeadlessTask::BadArguments;
    if (parser.isSet(QStringLiteral("continue")))
        import.setContinueAnswer(Button::Yes);

    if (!import.load(parser.value(QStringLiteral("file"))))
        return HeadlessTask::Nothing;
    for (const auto &[field, column] : std::as_const(matches)) {
        // A failed match counts as a bad column only when no question went unanswered; an
        // unanswered question is caught just below and ends the job with Nothing instead.
        if (!import.chooseColumn(field, column) && !prompts.unanswered()) {
            prompts.error(QStringLiteral("--column: the sheet has no column %1").arg(columnLetters(column)));
            return HeadlessTask::BadArguments;
        }
    }
    if (prompts.unanswered())
        return HeadlessTask::Nothing;
    if (!import.canProcessFields()) {
        prompts.error(kind == Register::Riders
                          ? QStringLiteral("--column: give \"BD Rider Number\" and \"Rider Full Name\", or \"Rider First Name\" and \"Rider Surname\"")
                          : QStringLiteral("--column: give \"Horse Name\" and \"BD Horse Number\""));
        return HeadlessTask::BadArguments;
    }
    import.processFields();
    // validate always runs; propose and update follow only while every question so far was
    // answered, and update's outcome alone decides Done.
    int code = HeadlessTask::Nothing;
    import.validate();
    // A question nobody answered stops the job before anything is written.
    if (!prompts.unanswered() && import.propose() == Outcome::Done && !prompts.unanswered())
        code = import.update() == Outcome::Done ? HeadlessTask::Done : HeadlessTask::Nothing;
    const QString log = parser.value(QStringLiteral("log"));
    // The log is saved even when nothing was written; failing to save it turns Done into Nothing,
    // never the other way.
    if (!log.isEmpty() && !saveLog(import, log, prompts) && code == HeadlessTask::Done)
        code = HeadlessTask::Nothing;
    return code;
}

int runImport(DataStore &store, const DataPaths &, AnsweredPrompts &prompts, const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("import"), QStringLiteral("riders or horses"), QStringLiteral("register")});
    parser.addOption({QStringLiteral("file"), QStringLiteral("the file to import"), QStringLiteral("path")});
    parser.addOption({QStringLiteral("column"), QStringLiteral("field=column letter"), QStringLiteral("match")});
    parser.addOption({QStringLiteral("middle-name"), QStringLiteral("first, surname or skip"), QStringLiteral("answer")});
    parser.addOption({QStringLiteral("replace"), QStringLiteral("yes or no"), QStringLiteral("answer")});
    parser.addOption({QStringLiteral("continue"), QStringLiteral("go on past rows in error")});
    parser.addOption({QStringLiteral("log"), QStringLiteral("the comments log"), QStringLiteral("path")});
    // QCommandLineParser takes the first entry as the program name, so one is put in front of the
    // job's arguments.
    if (!parser.parse(QStringList{QStringLiteral("ringwell")} + arguments)) {
        prompts.error(parser.errorText());
        return HeadlessTask::BadArguments;
    }
    const QString what = parser.value(QStringLiteral("import"));
    if (what != QLatin1String("riders") && what != QLatin1String("horses")) {
        prompts.error(QStringLiteral("--import takes riders or horses"));
        return HeadlessTask::BadArguments;
    }
    const Register kind = what == QLatin1String("riders") ? Register::Riders : Register::Horses;
    const QString file = parser.value(QStringLiteral("file"));
    // Giving --column forces the workbook path even for a CSV file; without it the file's first
    // bytes decide, and with no file the CSV import runs.
    const bool workbook = parser.isSet(QStringLiteral("column")) || (!file.isEmpty() && isWorkbook(file));
    if (!workbook)
        return csvImport(store, kind, file);
    if (file.isEmpty()) {
        prompts.error(QStringLiteral("--column needs --file, the workbook to import"));
        return HeadlessTask::BadArguments;
    }
    return sheetImport(store, prompts, kind, parser);
}

} // namespace

HeadlessTask importTask()
{
    return {QStringLiteral("import"), runImport};
}

} // namespace rw::imports
