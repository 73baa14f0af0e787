// A small web server for one published folder, so that the page can be tried as a visitor sees
// it (the Flash emulator refuses pages opened as files). It listens on the loopback address
// only, on a free port, and answers GET requests for the folder's files with their MIME type,
// byte ranges included; everything else is 404 (405 for other methods).
#pragma once

#include <QAbstractHttpServer>
#include <QString>
#include <QUrl>
#include <memory>

namespace veltrona::webserver {

class LocalWebServer : public QAbstractHttpServer {
public:
    // Serves folder on 127.0.0.1 at a free port; nothing when no port could be opened.
    static std::unique_ptr<LocalWebServer> Start(const QString& folder, QObject* parent = nullptr);

    quint16 port() const { return m_port; }
    const QString& folder() const { return m_folder; }

    // The address of a file of the folder, its name percent-encoded.
    QUrl urlOf(const QString& fileName) const;

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    LocalWebServer(const QString& folder, QObject* parent);

    QString m_folder;
    quint16 m_port = 0;
};

} // namespace veltrona::webserver
