// One client connection of the local web server: reads one request at a time (bounded), answers
// it, and streams a file from disk only as fast as the client takes it, so that what the
// connection holds in memory stays small whatever the file's size and however slowly the client
// reads. Keeps the connection for further requests unless the client or an error ends it.
#pragma once

#include "LocalWebServer.h"

#include "platform/ReadableFile.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

class QTcpSocket;

namespace veltrona::webserver {

class HttpConnection : public QObject {
public:
    struct Site {
        QString folder;
        QString page;
        quint16 port = 0;
        ServerLimits limits;
    };
    // active is called on every progress, ended once when the connection is over.
    using Callback = std::function<void(HttpConnection*)>;
    HttpConnection(QTcpSocket* socket, const Site& site, Callback active, Callback ended);
    ~HttpConnection() override;

    // Closes the connection at once (the server needs its place).
    void abort();

private:
    void readRequests();
    void answer(const QByteArray& head);
    void answerError(int status, const QByteArray& extraHeaders = {});
    void sendHead(int status, const QList<std::pair<QByteArray, QByteArray>>& headers);
    void pump();
    void progress();
    void finish();
    void drain();

    QTcpSocket* m_socket;
    Site m_site;
    Callback m_active;
    Callback m_ended;
    QTimer m_idle;
    QByteArray m_input;
    std::unique_ptr<platform::ReadableFile> m_source; // the file being sent
    qint64 m_offset = 0;                              // where its next block starts
    qint64 m_left = 0;                                // bytes of it still to send
    bool m_responding = false;                        // a reply is under way; further requests wait
    bool m_closeAfter = false;                        // close once the reply is sent
    bool m_linger = false;   // a refused request: what the client still sends is dropped
    bool m_draining = false; // before the connection closes
    qint64 m_drained = 0;
    bool m_over = false;
};

} // namespace veltrona::webserver
