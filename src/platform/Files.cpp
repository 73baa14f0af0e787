#include "Files.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace veltrona::platform {

std::optional<FileError> WriteFileAtomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // Never fall back to writing the target in place: that is what could truncate it.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return FileError{path, file.errorString()};
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return FileError{path, reason};
    }
    // Qt's commit() does not notice when the last buffered bytes cannot be written (disk full,
    // file size limit) and would rename the shortened file into place; flush them first.
    if (!file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        file.commit(); // removes the temporary file
        return FileError{path, reason};
    }
    if (!file.commit())
        return FileError{path, file.errorString()};
    return std::nullopt;
}

std::optional<FileError> WriteFileAtomically(const QString& path, const std::string& bytes) {
    return WriteFileAtomically(path,
                               QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::optional<QByteArray> ReadWholeFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

} // namespace veltrona::platform
