// Opening documents and links with the desktop's opener, and starting programs. Programs get
// their arguments as a list, never through a shell, so paths with blanks work. Tests replace the
// real calls with a recorder.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace veltrona::platform {

struct ShellCall {
    enum class Kind { Open, StartDetached, RunAndWait, FindOpener };
    Kind kind;
    QString program; // for Open: the document or address; for FindOpener: the file type
    QStringList arguments;
};

// Opens a file or an address (http:, mailto:, a local path) with xdg-open; returns at once.
bool OpenWithDesktop(const QString& documentOrUrl);

// Whether the desktop has a program that opens files of this type ("application/pdf"), as
// xdg-open would find it; false also when the desktop's opener is not installed.
bool HasOpenerFor(const QString& mimeType);

// Starts a program and returns at once; false when it could not be started.
bool StartDetached(const QString& program, const QStringList& arguments);

// Starts a program and waits until it has ended, keeping nothing of its output.
bool RunAndWait(const QString& program, const QStringList& arguments);

// Test seam: while set, every call goes to the recorder instead of the system; its result is the
// call's result. Pass an empty function to restore the real calls.
void SetShellRecorder(std::function<bool(const ShellCall&)> recorder);

} // namespace veltrona::platform
