#include "LocalWebServer.h"

#include "ServedFiles.h"

#include <QFile>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>

namespace veltrona::webserver {

namespace {

using Status = QHttpServerResponder::StatusCode;

// A window onto part of a file, so that a byte range streams from disk in blocks like a whole
// file does: the server reads it as it sends, whatever the range's size.
class FileSlice : public QIODevice {
public:
    FileSlice(const QString& path, qint64 first, qint64 length)
        : m_file(path), m_first(first), m_length(length) {}

    bool open(OpenMode mode) override {
        if (!m_file.open(QIODevice::ReadOnly))
            return false;
        return QIODevice::open(mode & QIODevice::ReadOnly);
    }
    void close() override {
        m_file.close();
        QIODevice::close();
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_length; }

protected:
    qint64 readData(char* data, qint64 max) override {
        const qint64 left = m_length - pos();
        if (left <= 0)
            return 0;
        if (!m_file.seek(m_first + pos()))
            return -1;
        return m_file.read(data, std::min(max, left));
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QFile m_file;
    qint64 m_first;
    qint64 m_length;
};

} // namespace

LocalWebServer::LocalWebServer(const QString& folder, QObject* parent)
    : QAbstractHttpServer(parent), m_folder(folder) {}

std::unique_ptr<LocalWebServer> LocalWebServer::Start(const QString& folder, QObject* parent) {
    std::unique_ptr<LocalWebServer> server(new LocalWebServer(folder, parent));
    server->m_port = server->listen(QHostAddress::LocalHost, 0);
    if (server->m_port == 0)
        return nullptr;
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

bool LocalWebServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    QHttpServerResponder responder = makeResponder(request, socket);
    if (request.method() != QHttpServerRequest::Method::Get) {
        responder.write(Status::MethodNotAllowed);
        return true;
    }
    const std::optional<QString> file =
        ServedFile(m_folder, request.url().path(QUrl::FullyEncoded).toLatin1());
    if (!file) {
        responder.write(Status::NotFound);
        return true;
    }
    auto whole = std::make_unique<QFile>(*file);
    const qint64 size = whole->size();
    const QByteArray type = MimeTypeOf(*file);
    const QByteArray range = request.value("Range");
    if (range.isEmpty()) {
        // The server deletes the device when it has sent it.
        responder.write(
            whole.release(),
            {{"Content-Type", type}, {"Accept-Ranges", "bytes"}, {"Cache-Control", "no-store"}},
            Status::Ok);
        return true;
    }
    const std::optional<ByteRange> part = RequestedRange(range, size);
    if (!part) {
        responder.write({{"Content-Range", "bytes */" + QByteArray::number(size)}},
                        Status::RequestRangeNotSatisfiable);
        return true;
    }
    const qint64 length = part->last - part->first + 1;
    responder.write(
        new FileSlice(*file, part->first, length),
        {{"Content-Type", type},
         {"Accept-Ranges", "bytes"},
         {"Cache-Control", "no-store"},
         {"Content-Range", "bytes " + QByteArray::number(part->first) + '-' +
                               QByteArray::number(part->last) + '/' + QByteArray::number(size)}},
        Status::PartialContent);
    return true;
}

void LocalWebServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    makeResponder(request, socket).write(Status::NotFound);
}

} // namespace veltrona::webserver
