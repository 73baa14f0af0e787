// What the local web server answers, as plain rules: which file a request path names (only the
// files the published page needs), whom it answers (the Host a browser on this machine sends),
// the MIME type of a file, and the byte range a Range header asks for.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace veltrona::webserver {

// The file of the served folder that an encoded request path names, or nothing (answered with
// 404). Only what the page needs is served: the page itself, orbview.swf, config.xml, the AIR
// descriptor, the movie config.xml names, the files of ruffle/, and the HTML5 page, selector
// page, orbview.js and MP4 that viewswitch writes beside the page. Never a hidden file, never
// a folder, nothing that resolves (through symbolic links too) outside the folder, and only
// regular files.
std::optional<QString> ServedFile(const QString& folder, const QString& page,
                                  const QByteArray& encodedPath);

// Whether a Host header names this server as a browser on this machine does:
// "127.0.0.1:PORT", "localhost:PORT" or "[::1]:PORT". Any other name reaches the server only
// through a name that points at the loopback address (DNS rebinding) and is refused.
bool HostAllowed(const QByteArray& host, quint16 port);

// The Content-Type for a file name, by its extension; application/octet-stream when unknown.
QByteArray MimeTypeOf(const QString& fileName);

struct ByteRange {
    qint64 first = 0;
    qint64 last = 0; // inclusive
};

// What to send for a Range header value on a file of the given size.
struct RangeChoice {
    enum Kind { Whole, Part, Unsatisfiable } kind = Whole;
    ByteRange range; // for Part
};

// "bytes=a-b", "bytes=a-" or "bytes=-n" (the unit in any case) gives that part, clipped to the
// file; a single range that lies beyond the file or is malformed is unsatisfiable (416). An
// empty header, another unit, or several ranges give the whole file (200), as a server may
// always answer a range request with the whole representation.
RangeChoice ChooseRange(const QByteArray& header, qint64 size);

} // namespace veltrona::webserver
