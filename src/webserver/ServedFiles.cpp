#include "ServedFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <array>
#include <utility>

namespace veltrona::webserver {

std::optional<QString> ServedFile(const QString& folder, const QByteArray& encodedPath) {
    if (!encodedPath.startsWith('/'))
        return std::nullopt;
    const QByteArray decoded = QByteArray::fromPercentEncoding(encodedPath.mid(1));
    if (decoded.isEmpty() || decoded.contains('\0') || decoded.contains('\\'))
        return std::nullopt;
    for (const QByteArray& segment : decoded.split('/'))
        if (segment.isEmpty() || segment == "." || segment == "..")
            return std::nullopt;

    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty())
        return std::nullopt;
    const QFileInfo file(root + QLatin1Char('/') + QFile::decodeName(decoded));
    const QString real = file.canonicalFilePath(); // empty when it does not exist
    if (real.isEmpty() || !real.startsWith(root + QLatin1Char('/')) || !QFileInfo(real).isFile())
        return std::nullopt;
    return real;
}

QByteArray MimeTypeOf(const QString& fileName) {
    static const std::array<std::pair<const char*, const char*>, 12> Types = {{
        {"html", "text/html; charset=utf-8"},
        {"htm", "text/html; charset=utf-8"},
        {"xml", "text/xml; charset=utf-8"},
        {"swf", "application/x-shockwave-flash"},
        {"flv", "video/x-flv"},
        {"f4v", "video/mp4"},
        {"mp4", "video/mp4"},
        {"js", "text/javascript; charset=utf-8"},
        {"wasm", "application/wasm"},
        {"css", "text/css; charset=utf-8"},
        {"png", "image/png"},
        {"svg", "image/svg+xml"},
    }};
    const QString extension = QFileInfo(fileName).suffix().toLower();
    for (const auto& [ext, type] : Types)
        if (extension == QLatin1String(ext))
            return type;
    return "application/octet-stream";
}

std::optional<ByteRange> RequestedRange(const QByteArray& header, qint64 size) {
    const QByteArray value = header.trimmed();
    if (!value.startsWith("bytes=") || value.contains(',') || size <= 0)
        return std::nullopt;
    const QByteArray bounds = value.mid(6).trimmed();
    const qsizetype dash = bounds.indexOf('-');
    if (dash < 0)
        return std::nullopt;
    const QByteArray from = bounds.left(dash).trimmed();
    const QByteArray to = bounds.mid(dash + 1).trimmed();
    const auto number = [](const QByteArray& text) -> std::optional<qint64> {
        if (text.isEmpty())
            return std::nullopt;
        for (const char c : text)
            if (c < '0' || c > '9')
                return std::nullopt;
        bool ok = false;
        const qint64 n = text.toLongLong(&ok);
        return ok ? std::optional<qint64>(n) : std::nullopt;
    };
    if (from.isEmpty()) { // the last n bytes
        const auto n = number(to);
        if (!n || *n == 0)
            return std::nullopt;
        return ByteRange{std::max<qint64>(0, size - *n), size - 1};
    }
    const auto first = number(from);
    if (!first || *first >= size)
        return std::nullopt;
    if (to.isEmpty())
        return ByteRange{*first, size - 1};
    const auto last = number(to);
    if (!last || *last < *first)
        return std::nullopt;
    return ByteRange{*first, std::min(*last, size - 1)};
}

} // namespace veltrona::webserver
