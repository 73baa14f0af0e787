/*
 * Makes small test movies by running ffmpeg on generated lavfi sources: a test pattern with a sine
 * tone, or a flat colour with silence. MakeMovie and MakeColourMovie build only the input
 * arguments and hand them to RunFfmpeg, which adds the codec and container arguments for the Movie
 * kind from EncoderArgs and then the output path, and waits for the process. Both give back the
 * output path, or an empty string with the cause in *reason. MakeJunkMovie writes plain text under
 * a movie's name without ffmpeg.
 */
#include "MovieFixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace veltrona::fixtures {

namespace {

// The h264 list sets codecs but no container, so each H.264 kind appends its own -f; SilentF4v
// adds -an to drop the sound and SoundOnlyFlv uses -vn to drop the picture.
QStringList EncoderArgs(Movie movie) {
    const QStringList h264 = {QStringLiteral("-c:v"),     QStringLiteral("libx264"),
                              QStringLiteral("-preset"),  QStringLiteral("ultrafast"),
                              QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
                              QStringLiteral("-c:a"),     QStringLiteral("aac")};
    switch (movie) {
    case Movie::SorensonFlv:
        return {QStringLiteral("-c:v"), QStringLiteral("flv"),  QStringLiteral("-q:v"),
                QStringLiteral("4"),    QStringLiteral("-c:a"), QStringLiteral("libmp3lame"),
                QStringLiteral("-f"),   QStringLiteral("flv")};
    case Movie::H264Flv:
        return h264 + QStringList{QStringLiteral("-f"), QStringLiteral("flv")};
    case Movie::H264F4v:
        return h264 + QStringList{QStringLiteral("-f"), QStringLiteral("f4v")};
    case Movie::SilentF4v:
        return h264 +
               QStringList{QStringLiteral("-an"), QStringLiteral("-f"), QStringLiteral("f4v")};
    case Movie::Mpeg4F4v:
        return {QStringLiteral("-c:v"), QStringLiteral("mpeg4"), QStringLiteral("-c:a"),
                QStringLiteral("aac"),  QStringLiteral("-f"),    QStringLiteral("mp4")};
    case Movie::SoundOnlyFlv:
        return {QStringLiteral("-vn"), QStringLiteral("-c:a"), QStringLiteral("libmp3lame"),
                QStringLiteral("-f"), QStringLiteral("flv")};
    }
    // Reached only for a value outside the named kinds, which leaves ffmpeg with no codec
    // arguments.
    return {};
}

QString RunFfmpeg(const QStringList& input, Movie movie, const QString& folder,
                  const QString& fileName, QString* reason) {
    // ffmpeg is looked up on the PATH; without it every movie fails with the same reason.
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty()) {
        *reason = QStringLiteral("ffmpeg is not installed, so no test movie can be made");
        return {};
    }
    const QString out = QDir(folder).filePath(fileName);
    // -nostdin keeps ffmpeg from reading the terminal, -y overwrites a file left by an earlier
    // run, and -loglevel error keeps stderr to the errors that go into *reason.
    QStringList args = {QStringLiteral("-nostdin"), QStringLiteral("-y"),
                        QStringLiteral("-loglevel"), QStringLiteral("error")};
    args += input;
    args += EncoderArgs(movie);
    // ffmpeg wants its arguments in this order: global options, inputs, output options, and the
    // output file last.
    args << out;
    QProcess process;
    process.start(ffmpeg, args);
    // A timeout after 60 seconds, a crash or a non-zero exit code all count as failure, with
    // ffmpeg's stderr in the reason.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        *reason = QStringLiteral("ffmpeg could not make %1: %2")
                      .arg(fileName, QString::fromLocal8Bit(process.readAllStandardError()));
        return {};
    }
    return out;
}

} // namespace

QString MakeColourMovie(Movie movie, QRgb colour, QSize size, const QString& folder,
                        const QString& fileName, QString* reason) {
    // The colour is written as six hex digits with leading zeros and no alpha: qRgb(255, 0, 0) at
    // 160 x 96 gives color=c=0xff0000:s=160x96:r=10:d=1.
    const QString source = QStringLiteral("color=c=0x%1:s=%2x%3:r=10:d=1")
                               .arg(colour & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                               .arg(size.width())
                               .arg(size.height());
    const QString silence = QStringLiteral("anullsrc=r=44100:cl=mono");
    // anullsrc never ends, so -shortest stops the output with the one-second colour source.
    return RunFfmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), source,
                      QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), silence,
                      QStringLiteral("-shortest")},
                     movie, folder, fileName, reason);
}

QString MakeMovie(Movie movie, const QString& folder, const QString& fileName, QString* reason) {
    // Integer division: 3000 ms gives "3", so the pattern and the tone both last three seconds.
    const QString seconds = QString::number(MovieMs / 1000);
    return RunFfmpeg(
        {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
         QStringLiteral("testsrc=size=%1x%2:rate=15:duration=%3")
             .arg(MovieWidth)
             .arg(MovieHeight)
             .arg(seconds),
         QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
         QStringLiteral("sine=frequency=440:sample_rate=44100:duration=%1").arg(seconds)},
        movie, folder, fileName, reason);
}

QString MakeJunkMovie(const QString& folder, const QString& fileName) {
    const QString out = QDir(folder).filePath(fileName);
    // If the file cannot be opened the path is still returned, though no file was written there.
    QFile file(out);
    if (file.open(QIODevice::WriteOnly))
        file.write("This is a text file, not a movie.\n");
    return out;
}

} // namespace veltrona::fixtures
