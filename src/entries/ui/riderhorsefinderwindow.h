#pragma once

#include "registerrows.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QPoint>
#include <QStringList>

class QAbstractItemModel;
class QModelIndex;
class QPushButton;
class QTableView;

namespace rw {

// What a finder window shows besides its grid.
struct FinderTexts {
    QString caption;
    QList<QPair<QString, QString>> criteria; // label and value sought, shown read-only
    QStringList notes;
};

// The caption, criteria and notes of "Find Rider Details" and of "Find
// Horse Details" for the values sought.
FinderTexts riderFinderTexts(const RiderRow &given);
FinderTexts horseFinderTexts(const HorseRow &given);

// "Find Rider Details" and "Find Horse Details": the values sought under
// "Search Criteria:", the notes, the candidates' grid with the cells that
// agree painted, and "Close". A double click (or Enter) on a candidate hands
// back its key and closes; the title row picks nothing; Close hands back 0.
class RiderHorseFinderWindow : public QDialog {
    Q_OBJECT
public:
    // Takes the model, which gives each row's key under `keyRole` and marks
    // agreeing cells under `matchRole`.
    RiderHorseFinderWindow(QAbstractItemModel *model, int keyRole, int matchRole, const FinderTexts &texts,
                           QWidget *parent = nullptr);

    qint64 result() const { return m_result; }
    QTableView *grid() const { return m_grid; }
    QPushButton *closeButton() const { return m_close; }

    // A double click on a candidate.
    void pick(const QModelIndex &index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showPosition(QObject *over, const QPoint &pos);

    QTableView *m_grid = nullptr;
    QPushButton *m_close = nullptr;
    int m_keyRole = 0;
    qint64 m_result = 0;
};

} // namespace rw
