#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace rw {

class DataStore;

namespace live {
class LiveServer;
}

// "Live Results…": starts and stops the live pages of the chosen show. The
// server runs while the window is open and stops when it closes. Listening
// on the network is an explicit choice; the window then shows the address
// to put on the notice board, with its QR code.
class LiveResultsWindow : public QDialog {
    Q_OBJECT
public:
    LiveResultsWindow(DataStore &store, qint64 showIndex, QWidget *parent = nullptr);
    ~LiveResultsWindow() override;

    bool start();
    void stop();

    live::LiveServer *server() const { return m_server; }
    QCheckBox *networkBox() const { return m_network; }
    QSpinBox *portBox() const { return m_port; }
    QPushButton *startButton() const { return m_start; }
    QPushButton *stopButton() const { return m_stop; }
    QLabel *addressLabel() const { return m_address; }
    QLabel *qrLabel() const { return m_qr; }

private:
    void showState();

    DataStore &m_store;
    live::LiveServer *m_server;
    QCheckBox *m_network;
    QSpinBox *m_port;
    QPushButton *m_start;
    QPushButton *m_stop;
    QPushButton *m_close;
    QLabel *m_status;
    QLabel *m_address;
    QLabel *m_qr;
    QLabel *m_connections;
};

} // namespace rw
