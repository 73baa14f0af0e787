/*
 * Each call first checks the recorder that SetShellRecorder set and hands it a ShellCall instead
 * of touching the system; otherwise it runs xdg-open or xdg-mime, or starts the program through
 * QProcess.
 */
#include "Shell.h"

#include <QProcess>

namespace veltrona::platform {

namespace {

std::function<bool(const ShellCall&)>& Recorder() {
    static std::function<bool(const ShellCall&)> recorder;
    return recorder;
}

} // namespace

void SetShellRecorder(std::function<bool(const ShellCall&)> recorder) {
    Recorder() = std::move(recorder);
}

bool OpenWithDesktop(const QString& documentOrUrl) {
    if (Recorder())
        return Recorder()({ShellCall::Kind::Open, documentOrUrl, {}});
    return QProcess::startDetached(QStringLiteral("xdg-open"), {documentOrUrl});
}

bool HasOpenerFor(const QString& mimeType) {
    if (Recorder())
        return Recorder()({ShellCall::Kind::FindOpener, mimeType, {}});
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    // A query still running after five seconds counts as no opener; it is killed and waited for so
    // the QProcess is not destroyed while running.
    if (!query.waitForFinished(5000)) {
        query.kill();
        query.waitForFinished();
        return false;
    }
    // A nonzero exit or blank output means no default program is registered for the type.
    return query.exitCode() == 0 && !query.readAllStandardOutput().trimmed().isEmpty();
}

bool StartDetached(const QString& program, const QStringList& arguments) {
    if (Recorder())
        return Recorder()({ShellCall::Kind::StartDetached, program, arguments});
    return QProcess::startDetached(program, arguments);
}

bool RunAndWait(const QString& program, const QStringList& arguments) {
    if (Recorder())
        return Recorder()({ShellCall::Kind::RunAndWait, program, arguments});
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted())
        return false;
    // Waits without a time limit; true means only that it started, whatever its exit code.
    process.waitForFinished(-1);
    return true;
}

} // namespace veltrona::platform
