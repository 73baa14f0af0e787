#include "SiteSurvey.h"

#include "SiteNames.h"
#include "moviefile/IsoBoxes.h"
#include "moviefile/MovieKind.h"
#include "platform/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace veltrona::html5 {

namespace {

constexpr qint64 HeadBytes = 1 << 20;
// The page and config.xml are a few kilobytes; anything far bigger is not what we look for.
constexpr qint64 SmallFileLimit = 4 << 20;

MovieHead ReadMp4(QFile& file) {
    const auto read = [&file](uint64_t at, size_t n) {
        if (!file.seek(qint64(at)))
            return std::string();
        return file.read(qint64(n)).toStdString();
    };
    if (const std::optional<std::string> moov =
            moviefile::ReadMovieIndex(read, quint64(file.size())))
        return ReadMp4Moov(*moov);
    MovieHead head;
    head.container = Container::Mp4;
    return head;
}

} // namespace

MovieHead ReadMovieHead(const QString& movieFile) {
    QFile file(movieFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = file.read(HeadBytes);
    const std::string_view bytes(head.constData(), size_t(head.size()));
    switch (moviefile::MovieKindOf(bytes)) {
    case Container::Flv:
        return ReadFlvHead(bytes);
    case Container::Mp4:
        return ReadMp4(file);
    case Container::Unknown:
        break;
    }
    return {};
}

SurveyResult SurveySite(const QString& pageFile) {
    const QFileInfo pageInfo(pageFile);
    if (!pageInfo.isFile())
        return {std::nullopt, QStringLiteral("The page %1 does not exist.").arg(pageFile)};
    const auto pageBytes =
        platform::ReadSmallFile(pageInfo.absoluteFilePath(), SmallFileLimit).bytes;
    if (!pageBytes)
        return {std::nullopt, QStringLiteral("The page %1 cannot be read.").arg(pageFile)};
    const auto flash =
        ReadFlashPage(std::string_view(pageBytes->constData(), size_t(pageBytes->size())));
    if (!flash)
        return {std::nullopt, QStringLiteral("%1 does not show orbview.swf: choose the page that "
                                             "Veltrona Flash Internet Publisher wrote.")
                                  .arg(pageInfo.fileName())};

    Survey s;
    s.pageFile = pageInfo.absoluteFilePath();
    s.folder = pageInfo.absolutePath();
    s.flash = *flash;
    const QDir folder(s.folder);
    const auto config =
        platform::ReadSmallFile(folder.filePath(QStringLiteral("config.xml")), SmallFileLimit)
            .bytes;
    if (!config)
        return {std::nullopt, QStringLiteral("There is no config.xml beside the page: publish "
                                             "the page again.")};
    s.config = ReadConfigValues(std::string_view(config->constData(), size_t(config->size())));
    if (s.config.movie.empty())
        return {std::nullopt, QStringLiteral("config.xml names no movie: publish the page again.")};
    const QString movieName = QString::fromStdString(s.config.movie);
    s.movieFile = folder.filePath(movieName);
    const QFileInfo movieInfo(s.movieFile);
    if (!movieInfo.isFile())
        return {std::nullopt,
                QStringLiteral("The movie %1 is not beside the page.").arg(movieName)};
    s.movieBytes = movieInfo.size();
    s.movie = ReadMovieHead(s.movieFile);
    s.form = ChooseMovieForm(s.movie);
    if (s.form == MovieForm::Unusable)
        return {std::nullopt,
                s.movie.container == Container::Unknown
                    ? QStringLiteral("%1 is neither an FLV nor an F4V / MP4 movie.").arg(movieName)
                    : QStringLiteral("%1 holds no pictures.").arg(movieName)};
    const std::string page = pageInfo.fileName().toStdString();
    s.mp4Name = QString::fromStdString(Mp4Name(s.config.movie, s.form));
    s.html5Page = QString::fromStdString(Html5PageName(page));
    s.selectorPage = QString::fromStdString(SelectorPageName(page));
    return {s, {}};
}

QString DescribeSurvey(const Survey& s) {
    const MovieHead& m = s.movie;
    const QString size = m.width > 0 ? QStringLiteral("%1x%2").arg(m.width).arg(m.height)
                                     : QStringLiteral("size not given");
    const QString container =
        m.container == Container::Flv ? QStringLiteral("FLV") : QStringLiteral("F4V / MP4");
    QString text;
    text +=
        QStringLiteral("Page: %1 (%2x%3)\n").arg(s.pageFile).arg(s.flash.width).arg(s.flash.height);
    text +=
        QStringLiteral("config.xml: movie %1, view %2, fov %3\n")
            .arg(QString::fromStdString(s.config.movie),
                 s.config.viewMode == 1 ? QStringLiteral("Black Areas") : QStringLiteral("Classic"))
            .arg(s.config.fov);
    text += QStringLiteral("Movie: %1, %2, %3, %4, %5 MB\n")
                .arg(container, QString::fromStdString(CodecName(m.video)),
                     QString::fromStdString(CodecName(m.audio)), size)
                .arg(double(s.movieBytes) / 1e6, 0, 'f', 1);
    text +=
        QStringLiteral("Writes: %1, %2, %3 (%4), %5")
            .arg(s.html5Page, s.selectorPage, s.mp4Name, QString::fromStdString(FormWords(s.form)),
                 QString::fromLatin1(ViewerScriptName));
    return text;
}

} // namespace veltrona::html5
