// The viewer items as the real command-line publisher carries them: each of the 52 published
// for its player target and window size is a compressed SWF whose stage has the size of the
// window size and which was compiled for that target. And the lookup of resources by name,
// which must not let one resource shadow another.
#include "ScratchFolder.h"

#include "options/WindowSizes.h"
#include "platform/Resources.h"

#include <QProcess>
#include <QtEndian>
#include <gtest/gtest.h>
#include <optional>

using namespace veltrona;
using namespace veltrona::test;

namespace {

struct Swf {
    int stageWidth = 0; // pixels
    int stageHeight = 0;
    QByteArray body; // everything after the 8-byte header, uncompressed
};

// A "CWS" file: signature, version, the uncompressed length (little-endian), then the rest
// compressed with zlib. The rest starts with the stage rectangle: 5 bits giving the width n of
// the four fields, then xmin, xmax, ymin, ymax of n bits each, in twips.
std::optional<Swf> ReadCompressedSwf(const QByteArray& file) {
    if (file.size() < 8 || !file.startsWith("CWS"))
        return std::nullopt;
    const quint32 length = qFromLittleEndian<quint32>(file.constData() + 4);
    QByteArray zlib(4, '\0');
    qToBigEndian<quint32>(length - 8, zlib.data()); // the size qUncompress expects first
    zlib += file.mid(8);
    Swf swf;
    swf.body = qUncompress(zlib);
    if (swf.body.size() != qsizetype(length - 8) || swf.body.isEmpty())
        return std::nullopt;
    qsizetype bit = 0;
    const auto bits = [&](int n) {
        quint32 value = 0;
        for (int i = 0; i < n; ++i, ++bit) {
            const auto byte = static_cast<quint8>(swf.body.at(bit / 8));
            value = (value << 1) | ((byte >> (7 - bit % 8)) & 1u);
        }
        return static_cast<int>(value);
    };
    const int n = bits(5);
    const int xmin = bits(n), xmax = bits(n), ymin = bits(n), ymax = bits(n);
    swf.stageWidth = (xmax - xmin) / 20;
    swf.stageHeight = (ymax - ymin) / 20;
    return swf;
}

} // namespace

TEST(ViewerItems, EveryItemOfTheProgramHasItsStageAndTarget) {
    ScratchFolder scratch;
    const QString movie = scratch.write("tour.flv", QByteArray(100, 'm'));
    for (int target = 1; target <= 4; ++target) {
        for (int size = 1; size <= WindowSizeCount; ++size) {
            const QString item = QStringLiteral("viewer%1").arg(100 * target + size);
            const QString site = scratch.make(item);
            QProcess publisher;
            publisher.start(QStringLiteral(VELTRONA_PUBLISH_PROGRAM),
                            {"--movie", movie, "--page", site + "/index", "--start-values", "--set",
                             QStringLiteral("FLASHPLAYER=%1").arg(target), "--set",
                             QStringLiteral("WINDOW=%1").arg(size)});
            ASSERT_TRUE(publisher.waitForFinished(60000)) << item.toStdString();
            ASSERT_EQ(publisher.exitCode(), 0)
                << item.toStdString() << publisher.readAllStandardError().toStdString();

            const std::optional<Swf> swf = ReadCompressedSwf(Read(site + "/orbview.swf"));
            ASSERT_TRUE(swf) << item.toStdString() << ": not a compressed SWF";
            const WindowSize& expected = WindowSizes()[static_cast<std::size_t>(size - 1)];
            EXPECT_EQ(swf->stageWidth, expected.width) << item.toStdString();
            EXPECT_EQ(swf->stageHeight, expected.height) << item.toStdString();
            // The build writes the target into each item's metadata.
            EXPECT_TRUE(swf->body.contains(
                QStringLiteral("<orbview target=\"%1\"/>").arg(target).toLatin1()))
                << item.toStdString();
        }
    }
}

TEST(Resources, TwoOfOneNameGiveNeitherAndSaySo) {
    static QStringList messages;
    messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { messages << text; });
    const std::optional<QByteArray> twin = platform::ResourceBytes("rcdata", "twin");
    qInstallMessageHandler(previous);
    EXPECT_FALSE(twin);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.front().contains("twin.swf") && messages.front().contains("twin.bin"))
        << messages.front().toStdString();
    // A name held once is found as before.
    EXPECT_EQ(platform::ResourceBytes("RCDATA", "Viewer101").value_or(QByteArray()).size(), 1200);
}
