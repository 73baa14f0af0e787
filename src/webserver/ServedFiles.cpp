/*
 * Decides what the local web server may send, and parses the request details it depends on.
 * ServedFile percent-decodes a request path and refuses empty, dotted and backslashed names. It
 * then admits either one file from the emulator folder or a single name from PageNames, and
 * requires the resolved real file to lie inside the canonical site folder. PageNames gathers the
 * page, the viewer files, viewswitch's pages and the movie named in config.xml with each MP4 name
 * it may have been made under. HostAllowed, MimeTypeOf and ChooseRange handle the Host header, the
 * Content-Type and a single bytes range.
 */
#include "ServedFiles.h"

#include "platform/PathBytes.h"
#include "platform/ReadableFile.h"
#include "publish/AirDescriptor.h"
#include "publish/EmulatorFiles.h"
#include "publish/ViewerCatalogue.h"
#include "publish/ViewerConfig.h"
#include "viewswitch/ConfigValues.h"
#include "viewswitch/MovieForm.h"
#include "viewswitch/SiteNames.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <array>
#include <set>
#include <string>
#include <utility>

namespace veltrona::webserver {

namespace {

// config.xml is a few hundred bytes; anything far bigger is not one the publisher wrote.
constexpr size_t ConfigLimit = 1 << 20;

// Reads at most ConfigLimit bytes of config.xml. It returns empty when the file cannot be opened,
// and then no movie names are allowed.
std::string MovieOf(const QString& root) {
    const platform::ReadableFile file(
        platform::PathByteString(root + QLatin1Char('/') + QLatin1String(ViewerConfigFileName)));
    if (file.fd() < 0)
        return {};
    return html5::ReadConfigValues(file.read(0, ConfigLimit)).movie;
}

// The names beside the page that the page and viewswitch's pages load.
std::set<std::string> PageNames(const QString& root, const QString& page) {
    // Names are compared as byte strings, the same form as a decoded request path.
    const std::string pageName = platform::PathByteString(page);
    std::set<std::string> names = {pageName,
                                   ViewerFileName,
                                   ViewerConfigFileName,
                                   AirDescriptorFileName,
                                   html5::Html5PageName(pageName),
                                   html5::SelectorPageName(pageName),
                                   html5::ViewerScriptName};
    const std::string movie = MovieOf(root);
    // Adds the names of both movie forms, since the page may refer to either.
    if (!movie.empty()) {
        names.insert(movie);
        // Under whichever name the HTML5 movie was made, also when a file of the user's had the
        // first one.
        for (const html5::MovieForm form : {html5::MovieForm::Copy, html5::MovieForm::Encode})
            for (const std::string& name : html5::Mp4NameChoices(movie, form))
                names.insert(name);
    }
    return names;
}

} // namespace

std::optional<QString> ServedFile(const QString& folder, const QString& page,
                                  const QByteArray& encodedPath) {
    // The caller has already cut off any query.
    if (!encodedPath.startsWith('/'))
        return std::nullopt;
    // Checks run after decoding, so encoded dots and slashes are caught: "/%2e%2e/x" decodes to
    // "../x", and its first segment starts with '.'.
    const QByteArray decoded = QByteArray::fromPercentEncoding(encodedPath.mid(1));
    if (decoded.isEmpty() || decoded.contains('\0') || decoded.contains('\\'))
        return std::nullopt;
    const QList<QByteArray> segments = decoded.split('/');
    for (const QByteArray& segment : segments)
        if (segment.isEmpty() || segment.startsWith('.')) // ".", ".." and hidden files
            return std::nullopt;

    // A canonical root, so that symlinked folders compare; empty when the folder no longer exists.
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty())
        return std::nullopt;
    const bool emulatorFile = segments.size() == 2 && segments[0] == EmulatorFolderName;
    if (!emulatorFile &&
        (segments.size() != 1 || !PageNames(root, page).count(decoded.toStdString())))
        return std::nullopt;

    const QFileInfo file(root + QLatin1Char('/') + platform::PathText(decoded));
    // Symlinks are resolved, so one pointing outside root fails the prefix test; isFile refuses
    // directories.
    const QString real = file.canonicalFilePath(); // empty when it does not exist
    if (real.isEmpty() || !real.startsWith(root + QLatin1Char('/')) || !QFileInfo(real).isFile())
        return std::nullopt;
    return real;
}

bool HostAllowed(const QByteArray& host, quint16 port) {
    // The port must be present and match: with port 5123, "LocalHost:5123" passes, but "localhost"
    // alone does not.
    const QByteArray value = host.trimmed().toLower();
    const QByteArray suffix = ':' + QByteArray::number(port);
    for (const char* name : {"127.0.0.1", "localhost", "[::1]"})
        if (value == name + suffix)
            return true;
    return false;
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
    // The last suffix, lower-cased: "clip.MP4" gives video/mp4, and anything unlisted gives
    // application/octet-stream.
    const QString extension = QFileInfo(fileName).suffix().toLower();
    for (const auto& [ext, type] : Types)
        if (extension == QLatin1String(ext))
            return type;
    return "application/octet-stream";
}

RangeChoice ChooseRange(const QByteArray& header, qint64 size) {
    const QByteArray value = header.trimmed();
    const qsizetype equals = value.indexOf('=');
    // A missing header or a unit other than bytes gives the default choice, which the caller
    // answers with the whole file.
    if (value.isEmpty() || equals < 0 || value.left(equals).trimmed().toLower() != "bytes")
        return {};
    const QByteArray bounds = value.mid(equals + 1).trimmed();
    // A request for several ranges is also answered with the whole file.
    if (bounds.contains(','))
        return {};
    const RangeChoice unsatisfiable{RangeChoice::Unsatisfiable, {}};
    const qsizetype dash = bounds.indexOf('-');
    // An empty file satisfies no range.
    if (dash < 0 || size <= 0)
        return unsatisfiable;
    const QByteArray from = bounds.left(dash).trimmed();
    const QByteArray to = bounds.mid(dash + 1).trimmed();
    const auto number = [](const QByteArray& text) -> std::optional<qint64> {
        if (text.isEmpty())
            return std::nullopt;
        // Digits only, so signs and inner blanks are refused; toLongLong's ok flag also catches
        // overflow.
        for (const char c : text)
            if (c < '0' || c > '9')
                return std::nullopt;
        bool ok = false;
        const qint64 n = text.toLongLong(&ok);
        return ok ? std::optional<qint64>(n) : std::nullopt;
    };
    const auto part = [](qint64 first, qint64 last) {
        return RangeChoice{RangeChoice::Part, {first, last}};
    };
    // With size 1200, "bytes=-500" gives 700..1199; an n beyond the size clamps the start to 0.
    if (from.isEmpty()) { // the last n bytes
        const auto n = number(to);
        if (!n || *n == 0)
            return unsatisfiable;
        return part(std::max<qint64>(0, size - *n), size - 1);
    }
    const auto first = number(from);
    // With size 1000, "bytes=1000-" is unsatisfiable.
    if (!first || *first >= size)
        return unsatisfiable;
    if (to.isEmpty())
        return part(*first, size - 1);
    const auto last = number(to);
    if (!last || *last < *first)
        return unsatisfiable;
    // The end is clamped: with size 1000, "bytes=10-5000" gives 10..999.
    return part(*first, std::min(*last, size - 1));
}

} // namespace veltrona::webserver
