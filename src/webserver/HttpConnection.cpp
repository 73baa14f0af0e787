#include "HttpConnection.h"

#include "ServedFiles.h"

#include "platform/PathBytes.h"
#include "platform/ReadableFile.h"

#include <QList>
#include <QTcpSocket>
#include <algorithm>

namespace veltrona::webserver {

namespace {

// A file goes out in blocks of Chunk bytes, and only while less than Window bytes wait in the
// socket's buffer: what a connection holds stays below Window + Chunk however slowly its client
// reads.
constexpr qint64 Chunk = 256 * 1024;
constexpr qint64 Window = 512 * 1024;
// After a reply that ends the connection, how long and how much of what the client still sends
// is read and dropped before the connection closes.
constexpr int LingerMs = 1000;
constexpr qint64 DrainLimit = 1 << 20;

QByteArray ReasonOf(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 206:
        return "Partial Content";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 413:
        return "Content Too Large";
    case 414:
        return "URI Too Long";
    case 416:
        return "Range Not Satisfiable";
    case 431:
        return "Request Header Fields Too Large";
    default:
        return "Error";
    }
}

struct Request {
    QByteArray method;
    QByteArray target;
    QByteArray version;
    QList<std::pair<QByteArray, QByteArray>> headers; // names in lower case

    QList<QByteArray> all(const char* name) const {
        QList<QByteArray> values;
        for (const auto& [key, value] : headers)
            if (key == name)
                values.append(value);
        return values;
    }
    QByteArray value(const char* name) const {
        const QList<QByteArray> values = all(name);
        return values.isEmpty() ? QByteArray() : values.constFirst();
    }
};

// Reads a request head; nothing when it is malformed.
std::optional<Request> ParseHead(const QByteArray& head) {
    QList<QByteArray> lines = head.split('\n');
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    const QList<QByteArray> first = lines.value(0).split(' ');
    if (first.size() != 3 || first[0].isEmpty() || first[1].isEmpty())
        return std::nullopt;
    Request request{first[0], first[1], first[2], {}};
    if (request.version != "HTTP/1.1" && request.version != "HTTP/1.0")
        return std::nullopt;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        const qsizetype colon = line.indexOf(':');
        // No name, a blank before the colon, or a folded line: malformed.
        if (colon <= 0 || line[0] == ' ' || line[0] == '\t' || line[colon - 1] == ' ' ||
            line[colon - 1] == '\t')
            return std::nullopt;
        request.headers.append({line.left(colon).toLower(), line.mid(colon + 1).trimmed()});
    }
    return request;
}

bool HasToken(const QByteArray& value, const char* token) {
    for (const QByteArray& part : value.split(','))
        if (part.trimmed().toLower() == token)
            return true;
    return false;
}

} // namespace

HttpConnection::HttpConnection(QTcpSocket* socket, const Site& site, Callback active,
                               Callback ended)
    : m_socket(socket), m_site(site), m_active(std::move(active)), m_ended(std::move(ended)) {
    m_socket->setParent(this);
    // Qt reads no more from the system than one request head may need.
    m_socket->setReadBufferSize(m_site.limits.maxRequestHead + 4);
    m_idle.setSingleShot(true);
    m_idle.setInterval(m_site.limits.idleTimeoutMs);
    connect(&m_idle, &QTimer::timeout, this, [this] { abort(); });
    connect(m_socket, &QTcpSocket::readyRead, this, [this] {
        progress();
        readRequests();
    });
    connect(m_socket, &QTcpSocket::bytesWritten, this, [this] {
        progress();
        pump();
    });
    connect(m_socket, &QTcpSocket::disconnected, this, [this] { abort(); });
    connect(m_socket, &QTcpSocket::errorOccurred, this, [this] { abort(); });
    m_idle.start();
    // Bytes may have come with the connection already.
    QTimer::singleShot(0, this, [this] { readRequests(); });
}

HttpConnection::~HttpConnection() {
    // The socket ends with this object; its last signals must not call back.
    m_over = true;
    m_socket->disconnect(this);
}

void HttpConnection::abort() {
    if (m_over)
        return;
    m_over = true;
    m_idle.stop();
    m_source.reset();
    m_socket->abort();
    m_ended(this);
}

void HttpConnection::progress() {
    if (m_over)
        return;
    m_idle.start();
    m_active(this);
}

void HttpConnection::drain() {
    m_drained += m_socket->skip(m_socket->bytesAvailable());
    if (m_drained > DrainLimit)
        abort();
}

void HttpConnection::readRequests() {
    if (m_draining) {
        drain();
        return;
    }
    while (!m_over && !m_responding) {
        const qsizetype limit = m_site.limits.maxRequestHead;
        if (m_input.size() <= limit)
            m_input += m_socket->read(limit + 4 - m_input.size());
        qsizetype end = m_input.indexOf("\r\n\r\n");
        qsizetype skip = 4;
        const qsizetype bare = m_input.indexOf("\n\n");
        if (bare >= 0 && (end < 0 || bare < end)) {
            end = bare;
            skip = 2;
        }
        if (end < 0 || end > limit) {
            if (m_input.size() > limit)
                answerError(m_input.left(limit).contains('\n') ? 431 : 414);
            return;
        }
        const QByteArray head = m_input.left(end);
        m_input.remove(0, end + skip);
        answer(head);
    }
}

void HttpConnection::answer(const QByteArray& head) {
    m_responding = true;
    const std::optional<Request> request = ParseHead(head);
    if (!request) {
        answerError(400);
        return;
    }
    const QList<QByteArray> hosts = request->all("host");
    if (hosts.size() != 1 && request->version == "HTTP/1.1") {
        answerError(400);
        return;
    }
    if (!HostAllowed(hosts.value(0), m_site.port)) {
        answerError(403);
        return;
    }
    const bool isHead = request->method == "HEAD";
    if (request->method != "GET" && !isHead) {
        answerError(405, "Allow: GET, HEAD\r\n");
        return;
    }
    // Neither method takes a body; one is refused rather than read.
    const QByteArray length = request->value("content-length");
    if (!request->all("transfer-encoding").isEmpty() || (!length.isEmpty() && length != "0")) {
        answerError(413);
        return;
    }
    m_closeAfter =
        request->version == "HTTP/1.0" || HasToken(request->value("connection"), "close");

    QByteArray path = request->target;
    const qsizetype query = path.indexOf('?');
    if (query >= 0)
        path.truncate(query);
    const std::optional<QString> file = ServedFile(m_site.folder, m_site.page, path);
    if (file)
        m_source = std::make_unique<platform::ReadableFile>(platform::PathByteString(*file));
    if (!m_source || m_source->fd() < 0) {
        m_source.reset();
        answerError(404);
        return;
    }
    const qint64 size = qint64(m_source->size());
    // A range is for GET only; an If-Range validator is never one this server gave, so the
    // whole file is sent.
    const RangeChoice range = isHead || !request->all("if-range").isEmpty()
                                  ? RangeChoice{}
                                  : ChooseRange(request->value("range"), size);
    if (range.kind == RangeChoice::Unsatisfiable) {
        m_source.reset();
        answerError(416, "Content-Range: bytes */" + QByteArray::number(size) + "\r\n");
        return;
    }
    QList<std::pair<QByteArray, QByteArray>> headers = {
        {"Content-Type", MimeTypeOf(*file)},
        {"Accept-Ranges", "bytes"},
        {"Cache-Control", "no-store"},
        {"X-Content-Type-Options", "nosniff"},
    };
    qint64 first = 0;
    qint64 count = size;
    if (range.kind == RangeChoice::Part) {
        first = range.range.first;
        count = range.range.last - first + 1;
        headers.append({"Content-Range", "bytes " + QByteArray::number(first) + '-' +
                                             QByteArray::number(range.range.last) + '/' +
                                             QByteArray::number(size)});
    }
    headers.append({"Content-Length", QByteArray::number(count)});
    sendHead(range.kind == RangeChoice::Part ? 206 : 200, headers);
    if (isHead) {
        m_source.reset();
        finish();
        return;
    }
    m_offset = first;
    m_left = count;
    pump();
}

void HttpConnection::answerError(int status, const QByteArray& extraHeaders) {
    m_responding = true;
    m_closeAfter = true; // what else the client sent is not read
    m_linger = true;
    m_socket->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + ReasonOf(status) +
                    "\r\nContent-Length: 0\r\n" + extraHeaders + "Connection: close\r\n\r\n");
    finish();
}

void HttpConnection::sendHead(int status, const QList<std::pair<QByteArray, QByteArray>>& headers) {
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + ReasonOf(status) + "\r\n";
    for (const auto& [name, value] : headers)
        head += name + ": " + value + "\r\n";
    if (m_closeAfter)
        head += "Connection: close\r\n";
    m_socket->write(head + "\r\n");
}

void HttpConnection::pump() {
    if (m_over || !m_responding || m_left <= 0)
        return;
    while (m_left > 0 && m_socket->bytesToWrite() < Window) {
        const std::string block =
            m_source->read(quint64(m_offset), size_t(std::min(Chunk, m_left)));
        if (block.empty()) { // the file shrank: the promised length cannot be kept
            abort();
            return;
        }
        m_socket->write(block.data(), qint64(block.size()));
        m_offset += qint64(block.size());
        m_left -= qint64(block.size());
    }
    if (m_left == 0) {
        m_source.reset();
        finish();
    }
}

void HttpConnection::finish() {
    if (m_over)
        return;
    if (m_closeAfter && !m_linger) {
        m_socket->disconnectFromHost(); // once what is buffered has gone out
        return;
    }
    if (m_closeAfter) {
        // Closing with unread bytes from the client would reset the connection and could cost
        // the client the reply; the rest of what it sends is read and dropped for a moment.
        m_draining = true;
        drain();
        QTimer::singleShot(LingerMs, this, [this] { m_socket->disconnectFromHost(); });
        return;
    }
    m_responding = false;
    readRequests();
}

} // namespace veltrona::webserver
