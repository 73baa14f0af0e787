#include "LocalWebServer.h"

#include "HttpConnection.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>

namespace veltrona::webserver {

LocalWebServer::LocalWebServer(const QString& folder, const QString& page,
                               const ServerLimits& limits, QObject* parent)
    : QObject(parent), m_folder(folder), m_page(page), m_limits(limits),
      m_listener(new QTcpServer(this)) {
    connect(m_listener, &QTcpServer::newConnection, this, [this] { accept(); });
}

LocalWebServer::~LocalWebServer() {
    // The connections are children of this object; none may call back into it now.
    for (HttpConnection* connection : m_connections)
        delete connection;
    m_connections.clear();
    // Ended ones still waiting for their deletion go with the other children.
}

Outcome<std::unique_ptr<LocalWebServer>> LocalWebServer::Start(const QString& folder,
                                                               const QString& page, QObject* parent,
                                                               const ServerLimits& limits) {
    std::unique_ptr<LocalWebServer> server(new LocalWebServer(folder, page, limits, parent));
    if (!server->m_listener->listen(QHostAddress::LocalHost, 0))
        return Failure::Error("no port on 127.0.0.1 could be opened");
    server->m_port = server->m_listener->serverPort();
    return server;
}

QUrl LocalWebServer::urlOf(const QString& fileName) const {
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(m_port);
    url.setPath(QLatin1Char('/') + fileName);
    return url;
}

void LocalWebServer::accept() {
    while (QTcpSocket* socket = m_listener->nextPendingConnection()) {
        // At the cap the least recently active connection gives way, so that a crowd of idle
        // or stalled connections never locks a new request out.
        if (int(m_connections.size()) >= std::max(1, m_limits.maxConnections))
            m_connections.front()->abort();
        auto* connection = new HttpConnection(
            socket, {m_folder, m_page, m_port, m_limits},
            [this](HttpConnection* active) {
                m_connections.remove(active);
                m_connections.push_back(active);
            },
            [this](HttpConnection* ended) { drop(ended); });
        // A connection that has ended waits for its deletion as the server's child, so that it
        // goes with the server even when no event loop runs any more.
        connection->setParent(this);
        m_connections.push_back(connection);
    }
}

void LocalWebServer::drop(HttpConnection* connection) {
    m_connections.remove(connection);
    connection->deleteLater();
}

} // namespace veltrona::webserver
