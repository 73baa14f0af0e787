// The local web server on a real folder, asked over real sockets with raw request lines (so that
// no client tidies a hostile path first): only the folder's files, with their MIME types and
// byte ranges.
#include "ScratchFolder.h"

#include "webserver/LocalWebServer.h"

#include <QEventLoop>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>

using namespace veltrona;
using namespace veltrona::test;

namespace {

struct Reply {
    int status = 0;
    QByteArray head; // status line and headers
    QByteArray body;
    QByteArray header(const char* name) const {
        for (const QByteArray& line : head.split('\n'))
            if (line.toLower().startsWith(QByteArray(name).toLower() + ':'))
                return line.mid(qsizetype(qstrlen(name)) + 1).trimmed();
        return {};
    }
};

// Sends one request and reads the whole reply; the server runs in this thread's event loop.
Reply Ask(quint16 port, const QByteArray& target, const QByteArray& extra = {},
          const QByteArray& method = "GET") {
    QTcpSocket socket;
    QByteArray raw;
    QEventLoop loop;
    QObject::connect(&socket, &QTcpSocket::connected, [&] {
        socket.write(method + ' ' + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extra +
                     "Connection: close\r\n\r\n");
    });
    // The server keeps the connection open: the reply is complete with its Content-Length.
    QObject::connect(&socket, &QTcpSocket::readyRead, [&] {
        raw += socket.readAll();
        const qsizetype end = raw.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray head = raw.left(end).toLower();
        const qsizetype at = head.indexOf("content-length:");
        const qint64 length =
            at < 0 ? 0 : head.mid(at + 15, head.indexOf('\r', at) - at - 15).trimmed().toLongLong();
        if (raw.size() - end - 4 >= length)
            loop.quit();
    });
    QObject::connect(&socket, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    loop.exec();
    raw += socket.readAll();
    Reply reply;
    const qsizetype end = raw.indexOf("\r\n\r\n");
    reply.head = raw.left(end);
    reply.body = end < 0 ? QByteArray() : raw.mid(end + 4);
    reply.status = raw.mid(9, 3).toInt();
    return reply;
}

class LocalWebServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        site_ = scratch_.make("site");
        scratch_.make("site/ruffle");
        scratch_.write("site/index.html", "<html></html>");
        scratch_.write("site/config.xml", "<config/>");
        scratch_.write("site/orbview.swf", "CWS");
        scratch_.write("site/tour.flv", "0123456789");
        scratch_.write("site/tour.f4v", "mp4");
        scratch_.write("site/ruffle/ruffle.js", "js");
        scratch_.write("site/ruffle/core.wasm", "wasm");
        scratch_.write("site/Grand tour.flv", "spaces");
        scratch_.write("secret.txt", "outside");
        QFile::link(scratch_.path("secret.txt"), site_ + "/out-link.txt");
        QFile::link(site_ + "/tour.flv", site_ + "/in-link.flv");
        server_ = webserver::LocalWebServer::Start(site_);
        ASSERT_TRUE(server_);
    }
    ScratchFolder scratch_;
    QString site_;
    std::unique_ptr<webserver::LocalWebServer> server_;
};

TEST_F(LocalWebServerTest, ServesTheFolderWithItsMimeTypes) {
    const struct {
        const char* path;
        const char* type;
        const char* body;
    } cases[] = {
        {"/index.html", "text/html; charset=utf-8", "<html></html>"},
        {"/config.xml", "text/xml; charset=utf-8", "<config/>"},
        {"/orbview.swf", "application/x-shockwave-flash", "CWS"},
        {"/tour.flv", "video/x-flv", "0123456789"},
        {"/tour.f4v", "video/mp4", "mp4"},
        {"/ruffle/ruffle.js", "text/javascript; charset=utf-8", "js"},
        {"/ruffle/core.wasm", "application/wasm", "wasm"},
        {"/Grand%20tour.flv", "video/x-flv", "spaces"},
        {"/in-link.flv", "video/x-flv", "0123456789"}, // a link that stays inside
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const Reply r = Ask(server_->port(), c.path);
        EXPECT_EQ(r.status, 200);
        EXPECT_EQ(r.header("Content-Type"), c.type);
        EXPECT_EQ(r.body, c.body);
    }
    EXPECT_EQ(server_->urlOf(QStringLiteral("Grand tour.html")).toString(QUrl::FullyEncoded),
              QStringLiteral("http://127.0.0.1:%1/Grand%20tour.html").arg(server_->port()));
}

TEST_F(LocalWebServerTest, NothingOutsideTheFolderAndNoListing) {
    for (const char* path :
         {"/../secret.txt", "/ruffle/../../secret.txt", "/%2e%2e/secret.txt",
          "/%2E%2E%2Fsecret.txt", "/ruffle/%2e%2e/%2e%2e/secret.txt", "/out-link.txt",
          "//etc/passwd", "/%2Fetc%2Fpasswd", "/", "/ruffle", "/ruffle/", "/missing.flv",
          "/tour.flv%00.txt", "/..%5csecret.txt", "/./index.html"}) {
        SCOPED_TRACE(path);
        const Reply r = Ask(server_->port(), path);
        EXPECT_EQ(r.status, 404);
        EXPECT_FALSE(r.body.contains("outside"));
    }
    EXPECT_EQ(Ask(server_->port(), "/index.html", {}, "DELETE").status, 405);
}

TEST_F(LocalWebServerTest, ByteRanges) {
    const struct {
        const char* range;
        int status;
        const char* contentRange;
        const char* body;
    } cases[] = {
        {"bytes=2-5", 206, "bytes 2-5/10", "2345"}, {"bytes=7-", 206, "bytes 7-9/10", "789"},
        {"bytes=-3", 206, "bytes 7-9/10", "789"},   {"bytes=8-100", 206, "bytes 8-9/10", "89"},
        {"bytes=10-", 416, "bytes */10", ""},       {"bytes=5-2", 416, "bytes */10", ""},
        {"bytes=0-1,4-5", 416, "bytes */10", ""},   {"lines=1-2", 416, "bytes */10", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range);
        const Reply r = Ask(server_->port(), "/tour.flv", QByteArray("Range: ") + c.range + "\r\n");
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.header("Content-Range"), c.contentRange);
        EXPECT_EQ(r.body, c.body);
    }
}

TEST(LocalWebServer, ListensOnTheLoopbackAddressOnly) {
    ScratchFolder scratch;
    const auto server = webserver::LocalWebServer::Start(scratch.path());
    ASSERT_TRUE(server);
    for (QTcpServer* listener : server->servers())
        EXPECT_EQ(listener->serverAddress(), QHostAddress(QHostAddress::LocalHost));
}

} // namespace
