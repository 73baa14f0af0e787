// What the local web server answers, as plain rules: which file a request path names (only
// files inside the served folder), the MIME type of a file, and the byte range a Range header
// asks for.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace veltrona::webserver {

// The file of the served folder that an encoded request path names, or nothing (answered with
// 404): no "." or ".." segment (plain or percent-encoded), no empty segment, no NUL or
// backslash, nothing that resolves (through symbolic links too) outside the folder, and only
// regular files, so no folder is ever listed.
std::optional<QString> ServedFile(const QString& folder, const QByteArray& encodedPath);

// The Content-Type for a file name, by its extension; application/octet-stream when unknown.
QByteArray MimeTypeOf(const QString& fileName);

struct ByteRange {
    qint64 first = 0;
    qint64 last = 0; // inclusive
};

// The single byte range a Range header value asks for in a file of the given size: "bytes=a-b",
// "bytes=a-" or "bytes=-n", clipped to the file. Nothing when the header is not a single
// satisfiable range (answered with 416).
std::optional<ByteRange> RequestedRange(const QByteArray& header, qint64 size);

} // namespace veltrona::webserver
