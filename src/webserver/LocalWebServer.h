// A small web server for one published page, so that the page can be tried as a visitor sees
// it (the Flash emulator refuses pages opened as files). It listens on the loopback address
// only, on a free port, answers only requests that name it as 127.0.0.1, localhost or [::1],
// and serves only the files the page needs (ServedFiles.h), with GET and HEAD, byte ranges
// included. Files stream from disk as the client reads them, so a client that stops reading
// costs no more memory than one that reads; requests are bounded, idle connections closed and
// the number of connections capped, the least active giving way to a new one.
#pragma once

#include "outcome/Outcome.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <list>
#include <memory>

class QTcpServer;

namespace veltrona::webserver {

class HttpConnection;

struct ServerLimits {
    int maxConnections = 64;
    int idleTimeoutMs = 30000;            // a connection with no progress either way is closed
    qsizetype maxRequestHead = 16 * 1024; // request line and headers together
};

class LocalWebServer : public QObject {
public:
    // Serves the page of folder on 127.0.0.1 at a free port; a failure when no port could be
    // opened.
    static Outcome<std::unique_ptr<LocalWebServer>> Start(const QString& folder,
                                                          const QString& page,
                                                          QObject* parent = nullptr,
                                                          const ServerLimits& limits = {});
    ~LocalWebServer() override;

    quint16 port() const { return m_port; }
    const QString& folder() const { return m_folder; }
    const QTcpServer& listener() const { return *m_listener; }
    int connectionCount() const { return int(m_connections.size()); }

    // The address of a file of the folder, its name percent-encoded.
    QUrl urlOf(const QString& fileName) const;

private:
    LocalWebServer(const QString& folder, const QString& page, const ServerLimits& limits,
                   QObject* parent);
    void accept();
    void drop(HttpConnection* connection);

    QString m_folder;
    QString m_page;
    ServerLimits m_limits;
    QTcpServer* m_listener;
    std::list<HttpConnection*> m_connections; // least recently active first
    quint16 m_port = 0;
};

} // namespace veltrona::webserver
