/*
 * Builds the read-only page that shows one test: a form of captioned detail boxes, a grid of the
 * test's movements backed by TestMovementsModel, and a fixed note on what the collective column
 * means. The constructor creates one box for each caption in kDetailCaptions, in that order, and
 * records each caption with its box in m_details. setTest later fills those boxes by position, so
 * the caption list and setTest's value list must keep the same order and length. The Return button
 * only passes its click on as returnRequested, and the owning window decides what returning does.
 */
#include "testmovementspanel.h"

#include "boxlook.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace rw {

namespace {

// This order is the order in which setTest writes its values, so adding or moving a caption
// without changing setTest shifts every later value into the wrong box.
const char *const kDetailCaptions[] = {"Test Organisation", "Test Standard",  "Test identifier", "Release Year",
                                       "Number of movements", "Maximum Score", "Length of Test", "Test Code"};

} // namespace

TestMovementsPanel::TestMovementsPanel(QWidget *parent) : QWidget(parent)
{
    // The form has no parent until top->addLayout takes it further down.
    auto *form = new QFormLayout;
    for (const char *caption : kDetailCaptions)
        addDetail(form, QString::fromLatin1(caption));

    m_model = new TestMovementsModel(this);
    m_view = new QTableView(this);
    m_view->setModel(m_model);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Cells cannot be edited here, and a click selects the whole movement row.
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->verticalHeader()->hide();
    m_view->horizontalHeader()->setStretchLastSection(true);
    auto *movementsLabel = new QLabel(tr("&Movements"), this);
    movementsLabel->setBuddy(m_view);

    auto *explanation = new QLabel(collectiveExplanation(), this);
    explanation->setWordWrap(true);
    explanation->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // The width cap keeps the wrapped note beside the form from crowding the detail boxes.
    explanation->setMaximumWidth(320);
    explanation->setFrameShape(QFrame::StyledPanel);
    explanation->setMargin(6);

    m_return = new QPushButton(QStringLiteral("Return"), this);
    connect(m_return, &QPushButton::clicked, this, &TestMovementsPanel::returnRequested);

    auto *top = new QHBoxLayout;
    top->addLayout(form, 1);
    top->addWidget(explanation);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_return);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(movementsLabel);
    layout->addWidget(m_view, 1);
    layout->addLayout(buttons);
}

QLineEdit *TestMovementsPanel::addDetail(QFormLayout *form, const QString &caption)
{
    auto *box = new QLineEdit(this);
    boxlook::showReadOnly(box, true);
    auto *label = new QLabel(caption, this);
    label->setBuddy(box);
    form->addRow(label, box);
    // Keeping the caption lets detailText find a value by its caption, and the box's index in
    // m_details matches the caption's place in kDetailCaptions.
    m_details.append({caption, box});
    return box;
}

QString TestMovementsPanel::collectiveExplanation()
{
    return tr("The Collective column\n\n"
              "Technical movements carry \"N\". All the collective marks of a test carry the same value: "
              "\"Y\", \"A\" or \"F\".\n\n"
              "Y: penalties are taken off the total, and equal totals are separated by the higher "
              "collective score.\n\n"
              "A (artistic): totals are shown for technical execution and for artistic interpretation, "
              "and equal final scores are separated by the artistic marks.\n\n"
              "F (faulted artistic): as A, but penalties are taken off the artistic marks.");
}

void TestMovementsPanel::setTest(const TestDetails &details)
{
    const TestWithStandard &t = details.test;
    // Each value goes to the box at the same index. For example, index 3 ("Release Year") gets
    // releaseYear as text. The list has eight entries, as kDetailCaptions does, so values.at(i)
    // stays in range.
    const QStringList values = {t.organisation.organisation,
                                t.standard.standard,
                                t.test.testIdentifier,
                                QString::number(t.test.releaseYear),
                                QString::number(t.test.numberMovements),
                                QString::number(t.test.maxScore),
                                QString::number(t.test.minutes),
                                t.test.code};
    for (int i = 0; i < m_details.size(); ++i)
        m_details.at(i).second->setText(values.at(i));
    m_model->setTest(details);
    // Widths are fitted after the model takes the new test, so they suit this test's movements and
    // not the previous test's.
    m_view->resizeColumnsToContents();
}

QString TestMovementsPanel::detailText(const QString &caption) const
{
    // A linear search by exact caption. With duplicate captions the first one wins, and an unknown
    // caption gives an empty string.
    for (const auto &d : m_details) {
        if (d.first == caption)
            return d.second->text();
    }
    return {};
}

} // namespace rw
