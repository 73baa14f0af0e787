// Whole-file writing that never leaves a half-written file behind: the new bytes go to a
// temporary file beside the target, which is renamed over it only when everything was written.
#pragma once

#include "outcome/Outcome.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <string>

namespace veltrona::platform {

// A failure of the file at path (as text), the reason in words for the user; and the two back as
// text for a message.
Failure FileFailure(const QString& path, const QString& reason);
QString FailurePath(const Failure& failure);
QString FailureReason(const Failure& failure);
// The reason as the end of a sentence: with one full stop, also where the reason brings its own.
QString FailureSentenceEnd(const Failure& failure);

// Writes bytes to path through a temporary file in the same folder and renames it into place.
// On failure the old file (if any) is untouched and no temporary file is left.
Done WriteFileAtomically(const QString& path, const QByteArray& bytes);
Done WriteFileAtomically(const QString& path, const std::string& bytes);

// Reads a whole regular file of at most limit bytes; nothing when there is no such file.
// Anything else is refused with the reason: a folder, a FIFO (which would wait for a writer for
// ever), a device (/dev/zero never ends), a bigger file. Links are followed; what they lead to is
// checked.
Outcome<std::optional<QByteArray>> ReadSmallFile(const QString& path, qint64 limit);

// What stands at a path; a link at its last part is not followed.
enum class EntryKind { Nothing, File, Link, Other };
EntryKind EntryKindOf(const QString& path);

// What a path (its bytes) leads to, links followed: Nothing (also when a part of the path is no
// folder), File, or Other, whose mode FileKindText puts in words. A failure when it cannot be
// looked at.
struct PathTarget {
    EntryKind kind;
    unsigned mode;
};
Outcome<PathTarget> TargetOf(const std::string& path);

// The kind of a thing that is not a regular file, in words: "a folder", "a FIFO (named pipe)",
// "a device", "a socket"; "not a regular file" for anything else.
QString FileKindText(unsigned mode);

} // namespace veltrona::platform
