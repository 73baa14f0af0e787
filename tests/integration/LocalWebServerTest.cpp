// The local web server on a real folder, asked over real sockets with raw request lines (so that
// no client tidies a hostile path first): only the folder's files, with their MIME types and
// byte ranges.
#include "ScratchFolder.h"

#include "webserver/LocalWebServer.h"
#include "webserver/ServedFiles.h"

#include <QEventLoop>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace veltrona;
using namespace veltrona::test;

namespace {

// Reply is a parsed HTTP reply: the numeric status, the raw head and the body, with a
// case-insensitive lookup for header values.
struct Reply {
    int status = 0;
    QByteArray head; // status line and headers
    QByteArray body;
    // Matching is case-insensitive on the name plus colon, and the first match wins. trimmed()
    // also removes the '\r' left over from splitting on '\n'. An absent header yields an empty
    // array, and the tests use that to check that no such header was sent.
    QByteArray header(const char* name) const {
        for (const QByteArray& line : head.split('\n'))
            if (line.toLower().startsWith(QByteArray(name).toLower() + ':'))
                return line.mid(qsizetype(qstrlen(name)) + 1).trimmed();
        return {};
    }
};

// Sends raw bytes and reads the whole reply; the server runs in this thread's event loop.
Reply Exchange(quint16 port, const QByteArray& request) {
    QTcpSocket socket;
    QByteArray raw;
    QEventLoop loop;
    QObject::connect(&socket, &QTcpSocket::connected, [&] { socket.write(request); });
    // A kept connection's reply is complete with its Content-Length.
    QObject::connect(&socket, &QTcpSocket::readyRead, [&] {
        raw += socket.readAll();
        // Nothing is decided until the blank line that ends the head has arrived, because a
        // partial head could cut the Content-Length value short.
        const qsizetype end = raw.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray head = raw.left(end).toLower();
        const qsizetype at = head.indexOf("content-length:");
        // The offset 15 is the length of "content-length:". A reply without that header counts as
        // having an empty body, so the loop ends as soon as the head is complete.
        const qint64 length =
            at < 0 ? 0 : head.mid(at + 15, head.indexOf('\r', at) - at - 15).trimmed().toLongLong();
        // raw.size() - end - 4 is the number of body bytes received after the "\r\n\r\n". For
        // example, a 10-byte file is complete once raw holds the head plus 4 plus 10 bytes.
        if (raw.size() - end - 4 >= length)
            loop.quit();
    });
    QObject::connect(&socket, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
    // The timer caps the wait at 5 seconds, so a server that neither answers nor closes makes the
    // test fail instead of hang.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    loop.exec();
    // Bytes that arrived after the loop stopped, such as those delivered together with the
    // disconnect, are still collected here.
    raw += socket.readAll();
    Reply reply;
    const qsizetype end = raw.indexOf("\r\n\r\n");
    reply.head = raw.left(end);
    reply.body = end < 0 ? QByteArray() : raw.mid(end + 4);
    // The status starts after "HTTP/1.1 ", which is 9 characters. A missing or garbled status line
    // gives 0.
    reply.status = raw.mid(9, 3).toInt();
    return reply;
}

// One request as a browser on this machine sends it.
Reply Ask(quint16 port, const QByteArray& target, const QByteArray& extra = {},
          const QByteArray& method = "GET") {
    // Connection: close asks the server to end the connection after its reply, so Exchange can
    // also finish on disconnect. Any extra headers must end with "\r\n" of their own.
    return Exchange(port, method + ' ' + target +
                              " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) + "\r\n" +
                              extra + "Connection: close\r\n\r\n");
}

// The fixture builds, for each test, a site folder beside a secret file. The site holds files the
// page uses, hidden and unrelated files, and links that lead out of or stay inside the folder, and
// a server is started on it with "Grand tour.html" as the page.
class LocalWebServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        site_ = scratch_.make("site");
        scratch_.make("site/ruffle");
        scratch_.make("site/.ssh");
        scratch_.make("site/private");
        scratch_.write("site/Grand tour.html", "<html></html>");
        scratch_.write("site/config.xml", "<config><movie>tour.flv</movie></config>");
        scratch_.write("site/orbview.swf", "CWS");
        scratch_.write("site/orbview-app.xml", "<application/>");
        scratch_.write("site/tour.flv", "0123456789");
        scratch_.write("site/tour.mp4", "mp4");
        scratch_.write("site/tour-html5-2.mp4", "mp4, third name");
        scratch_.write("site/orbview.js", "viewer");
        scratch_.write("site/Grand tour-html5.html", "<video>");
        scratch_.write("site/ruffle/ruffle.js", "js");
        scratch_.write("site/ruffle/core.wasm", "wasm");
        scratch_.write("site/ruffle/.notes", "hidden");
        scratch_.write("site/.ssh/id_ed25519", "key");
        scratch_.write("site/.hidden.html", "hidden");
        scratch_.write("site/notes.txt", "not the page's");
        scratch_.write("site/other.flv", "not the page's movie");
        scratch_.write("site/private/key.flv", "not the page's");
        scratch_.write("secret.txt", "outside");
        // Both links lead to secret.txt outside the site. One of them has a name close to a file
        // the page uses, so following it would leak the outside file.
        QFile::link(scratch_.path("secret.txt"), site_ + "/out-link.txt");
        QFile::link(scratch_.path("secret.txt"), site_ + "/orbview-app.xml.lnk");
        // This link stays inside the folder, and the first test expects it to be served like its
        // target.
        QFile::link(site_ + "/Grand tour-html5.html", site_ + "/Grand tour-select.html");
        auto started = webserver::LocalWebServer::Start(site_, QStringLiteral("Grand tour.html"));
        ASSERT_TRUE(started);
        server_ = std::move(started).value();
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
        {"/Grand%20tour.html", "text/html; charset=utf-8", "<html></html>"},
        {"/config.xml", "text/xml; charset=utf-8", "<config><movie>tour.flv</movie></config>"},
        {"/orbview.swf", "application/x-shockwave-flash", "CWS"},
        {"/orbview-app.xml", "text/xml; charset=utf-8", "<application/>"},
        {"/tour.flv", "video/x-flv", "0123456789"},
        {"/tour.mp4", "video/mp4", "mp4"},
        {"/tour-html5-2.mp4", "video/mp4", "mp4, third name"}, // the names before were taken
        {"/ruffle/ruffle.js", "text/javascript; charset=utf-8", "js"},
        {"/ruffle/core.wasm", "application/wasm", "wasm"},
        {"/orbview.js", "text/javascript; charset=utf-8", "viewer"},
        {"/Grand%20tour-html5.html", "text/html; charset=utf-8", "<video>"},
        {"/Grand%20tour-select.html", "text/html; charset=utf-8", "<video>"}, // a link inside
        {"/tour.flv?t=1", "video/x-flv", "0123456789"},
    };
    // Every case is asked on a fresh connection, and SCOPED_TRACE names the path in any failure
    // message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const Reply r = Ask(server_->port(), c.path);
        EXPECT_EQ(r.status, 200);
        EXPECT_EQ(r.header("Content-Type"), c.type);
        EXPECT_EQ(r.body, c.body);
    }
    // The space in the page name must come back percent-encoded in the URL the server gives out.
    EXPECT_EQ(server_->urlOf(QStringLiteral("Grand tour.html")).toString(QUrl::FullyEncoded),
              QStringLiteral("http://127.0.0.1:%1/Grand%20tour.html").arg(server_->port()));
    // The extension is matched without regard to case, and an F4V file gets the MP4 type.
    EXPECT_EQ(webserver::MimeTypeOf(QStringLiteral("tour.F4V")), "video/mp4");
    // A browser on this machine may name the server in any of its loopback names.
    const QByteArray port = QByteArray::number(server_->port());
    for (const QByteArray& host : {"127.0.0.1:" + port, "LocalHost:" + port, "[::1]:" + port}) {
        SCOPED_TRACE(host.constData());
        EXPECT_EQ(Exchange(server_->port(), "GET /tour.flv HTTP/1.1\r\nHost: " + host +
                                                "\r\nConnection: close\r\n\r\n")
                      .body,
                  "0123456789");
    }
}

TEST_F(LocalWebServerTest, NothingOutsideTheFolderAndNoListing) {
    // These paths mix raw and percent-encoded "..", encoded slashes and backslashes, an encoded
    // NUL, a link out of the folder, folder names and a missing file. Each one must get a 404.
    for (const char* path :
         {"/../secret.txt", "/ruffle/../../secret.txt", "/%2e%2e/secret.txt",
          "/%2E%2E%2Fsecret.txt", "/ruffle/%2e%2e/%2e%2e/secret.txt", "/out-link.txt",
          "//etc/passwd", "/%2Fetc%2Fpasswd", "/", "/ruffle", "/ruffle/", "/missing.flv",
          "/tour.flv%00.txt", "/..%5csecret.txt", "/./Grand%20tour.html"}) {
        SCOPED_TRACE(path);
        const Reply r = Ask(server_->port(), path);
        EXPECT_EQ(r.status, 404);
        // Besides the status, the body must never carry the contents of the secret file, whatever
        // the status code.
        EXPECT_FALSE(r.body.contains("outside"));
    }
    // Methods other than reading are refused with 405 even for a path that could exist.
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
        {"bytes=0-1,4-5", 200, "", "0123456789"},   {"lines=1-2", 200, "", "0123456789"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range);
        const Reply r = Ask(server_->port(), "/tour.flv", QByteArray("Range: ") + c.range + "\r\n");
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.header("Content-Range"), c.contentRange);
        EXPECT_EQ(r.body, c.body);
    }
}

// What a local user, a web page the user visits (DNS rebinding) or a careless client can send;
// the answer keeps the folder's other files and the server's memory out of reach.
TEST_F(LocalWebServerTest, AnswersOnlyWhatThePageNeedsToWhomItNeeds) {
    const QByteArray port = QByteArray::number(server_->port());
    const QByteArray host = "Host: 127.0.0.1:" + port + "\r\n";
    // The request ends with Connection: close. Callers pass the Host header themselves so that the
    // cases can leave it out or repeat it.
    const auto get = [&](const QByteArray& target, const QByteArray& headers) {
        return "GET " + target + " HTTP/1.1\r\n" + headers + "Connection: close\r\n\r\n";
    };
    const struct {
        const char* what;
        QByteArray request;
        int status;
        const char* header; // one header the reply must carry, and its value
        QByteArray value;
        QByteArray body;
    } cases[] = {
        {"a hidden folder's file", get("/.ssh/id_ed25519", host), 404, "", "", ""},
        {"a hidden file", get("/.hidden.html", host), 404, "", "", ""},
        {"a file the page does not need", get("/notes.txt", host), 404, "", "", ""},
        {"a movie the page does not play", get("/other.flv", host), 404, "", "", ""},
        {"a sub-folder's file", get("/private/key.flv", host), 404, "", "", ""},
        {"a hidden file of ruffle/", get("/ruffle/.notes", host), 404, "", "", ""},
        {"another host (DNS rebinding)", get("/tour.flv", "Host: tours.example:" + port + "\r\n"),
         403, "", "", ""},
        {"this host at another port",
         get("/tour.flv", "Host: 127.0.0.1:" + QByteArray::number(server_->port() + 1) + "\r\n"),
         403, "", "", ""},
        {"no Host", get("/tour.flv", ""), 400, "", "", ""},
        {"two Hosts", get("/tour.flv", host + host), 400, "", "", ""},
        {"a request line past the bound", get("/" + QByteArray(20000, 'a'), host), 414, "", "", ""},
        {"headers past the bound",
         get("/tour.flv", host + "X-Fill: " + QByteArray(20000, 'a') + "\r\n"), 431, "", "", ""},
        {"a 256 MB body announced on GET", get("/tour.flv", host + "Content-Length: 268435456\r\n"),
         413, "", "", ""},
        {"a chunked body on GET", get("/tour.flv", host + "Transfer-Encoding: chunked\r\n"), 413,
         "", "", ""},
        {"a 256 MB POST",
         "POST /tour.flv HTTP/1.1\r\n" + host + "Content-Length: 268435456\r\n\r\n", 405, "Allow",
         "GET, HEAD", ""},
        {"HEAD", "HEAD /tour.flv HTTP/1.1\r\n" + host + "Connection: close\r\n\r\n", 200,
         "Content-Length", "10", ""},
        {"the range unit in capitals", get("/tour.flv", host + "Range: Bytes=2-5\r\n"), 206,
         "Content-Range", "bytes 2-5/10", "2345"},
        {"several ranges", get("/tour.flv", host + "Range: bytes=0-1,4-5\r\n"), 200,
         "Content-Length", "10", "0123456789"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Reply r = Exchange(server_->port(), c.request);
        EXPECT_EQ(r.status, c.status);
        // An empty header name in a case means only the status and body are checked.
        if (*c.header) {
            EXPECT_EQ(r.header(c.header), c.value);
        }
        EXPECT_EQ(r.body, c.body);
    }
}

// Reads this process's resident memory from /proc. VmRSS is given in kB, so it is multiplied by
// 1024, and the result is 0 when the line is missing. This is Linux only.
qint64 ResidentBytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

// Runs this thread's event loop for ms milliseconds, which is the only time the in-thread server
// can accept, read and write.
void RunEvents(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Clients that stop reading, never speak or come by the hundred cost the server neither memory
// nor its answer to the next request.
TEST(LocalWebServer, StalledIdleAndCrowdingClients) {
    ScratchFolder scratch;
    scratch.write("config.xml", "<config><movie>big.flv</movie></config>");
    scratch.write("index.html", "<html></html>");
    QFile big(scratch.path("big.flv"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // resize on a new file leaves a sparse 192 MiB hole. Serving it whole would take far more
    // memory than the 32 MiB bound checked below.
    ASSERT_TRUE(big.resize(qint64(192) << 20)); // sparse: no disk, but read like any file
    big.close();
    webserver::ServerLimits limits;
    limits.maxConnections = 8;
    limits.idleTimeoutMs = 1500;
    auto started = webserver::LocalWebServer::Start(scratch.path(), QStringLiteral("index.html"),
                                                    nullptr, limits);
    ASSERT_TRUE(started);
    const auto server = std::move(started).value();
    const QByteArray request =
        "GET /big.flv HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(server->port()) +
        "\r\n\r\n";

    // Three downloads whose clients stop reading at once.
    const qint64 before = ResidentBytes();
    std::vector<std::unique_ptr<QTcpSocket>> stalled;
    for (int i = 0; i < 3; ++i) {
        stalled.push_back(std::make_unique<QTcpSocket>());
        // With its read buffer capped, the client stops taking data once 4096 bytes are queued,
        // and TCP flow control then blocks the server's writes.
        stalled.back()->setReadBufferSize(4096); // this client takes no more than that
        stalled.back()->connectToHost(QStringLiteral("127.0.0.1"), server->port());
        ASSERT_TRUE(stalled.back()->waitForConnected(2000));
        stalled.back()->write(request);
    }
    RunEvents(700);
    // The growth is measured against the reading taken before the downloads started. All three
    // stalled downloads together must stay under 32 MiB.
    EXPECT_LT(ResidentBytes() - before, qint64(32) << 20) << "the stalled downloads were buffered";

    // Past the cap, idle connections give way: the page is still served.
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    // Forty connections that send nothing are five times the cap of 8. The page request after them
    // must still get through.
    for (int i = 0; i < 40; ++i) {
        idle.push_back(std::make_unique<QTcpSocket>());
        idle.back()->connectToHost(QStringLiteral("127.0.0.1"), server->port());
    }
    RunEvents(300);
    EXPECT_EQ(Ask(server->port(), "/index.html").status, 200);
    // The count is checked after the page request, so the stalled and idle connections together
    // must also stay within the cap.
    EXPECT_LE(server->connectionCount(), limits.maxConnections);

    // Connections that make no progress are closed after the idle time.
    RunEvents(limits.idleTimeoutMs + 800);
    EXPECT_EQ(server->connectionCount(), 0);
}

TEST(LocalWebServer, ListensOnTheLoopbackAddressOnly) {
    ScratchFolder scratch;
    auto started = webserver::LocalWebServer::Start(scratch.path(), QStringLiteral("a.html"));
    ASSERT_TRUE(started);
    const auto server = std::move(started).value();
    EXPECT_EQ(server->listener().serverAddress(), QHostAddress(QHostAddress::LocalHost));
}

} // namespace
