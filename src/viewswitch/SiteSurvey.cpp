/*
 * Finds and checks everything viewswitch needs before it writes a file. SurveySite reads the Flash
 * page and config.xml from disk, while SurveyForPublish gets their texts from the publisher; both
 * open the movie only for its size, then pass the Survey to CompleteSurvey. CompleteSurvey reads
 * the movie's head and picks its form, refusing unusable or refused 360° movies. It then makes
 * sure the three file names viewswitch writes are empty or hold its own files, known again by a
 * mark in their text, and claims a name for the MP4. DescribeSurvey turns a finished Survey into
 * lines for the user.
 */
#include "SiteSurvey.h"

#include "Html5Pages.h"
#include "SiteNames.h"
#include "moviefile/IsoBoxes.h"
#include "moviefile/MovieKind.h"
#include "platform/FileCopy.h"
#include "platform/Files.h"
#include "platform/PathBytes.h"
#include "platform/ReadableFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <string>
#include <vector>

namespace veltrona::html5 {

namespace {

// The first megabyte is enough to tell the container and to read an FLV's head.
constexpr size_t HeadBytes = 1 << 20;
// The page and config.xml are a few kilobytes; anything far bigger is not what we look for.
constexpr qint64 SmallFileLimit = 4 << 20;

// When the moov box cannot be read, the head is an MP4 with no picture, which CompleteSurvey
// refuses as holding no pictures.
MovieHead ReadMp4(const platform::ReadableFile& file) {
    const auto read = file.reader();
    if (const std::optional<std::string> moov = moviefile::ReadMovieIndex(read, file.size())) {
        MovieHead head = ReadMp4Moov(*moov);
        const auto index = moviefile::FindTopLevelBox(read, file.size(), "moov");
        const auto media = moviefile::FindTopLevelBox(read, file.size(), "mdat");
        // The index counts as last only when both boxes are found and mdat's payload comes first;
        // when either box is missing it counts as first.
        head.indexLast = index && media && media->payloadAt < index->payloadAt;
        return head;
    }
    MovieHead head;
    head.container = Container::Mp4;
    return head;
}

// What viewswitch's own files carry, by which it knows them again.
constexpr const char* Html5PageMark = "data-orbview data-config=";
// A file at one of viewswitch's names that lacks its mark counts as the user's own and stops the
// survey, so these strings must stay in what viewswitch writes.
constexpr const char* SelectorPageMark = "The 360&deg; movie (HTML5)";
constexpr const char* ViewerScriptMark = "orbview.js: the HTML5 360";

// Whether a regular file (not a link, not anything else) stands at path and carries mark.
bool Carries(const QString& path, const QByteArray& mark) {
    // A link is never taken as viewswitch's own file, even when its target carries the mark.
    if (platform::EntryKindOf(path) != platform::EntryKind::File)
        return false;
    const auto read = platform::ReadSmallFile(path, SmallFileLimit);
    // A read that fails or finds no file gives false, so such a path is not free.
    return read && *read && (*read)->contains(mark);
}

// Whether viewswitch may write at path: nothing is there, or a file it wrote itself.
bool Free(const QString& path, const QByteArray& mark) {
    return platform::EntryKindOf(path) == platform::EntryKind::Nothing || Carries(path, mark);
}

// publishing only changes who is named as the writer in the message.
QString InTheWay(const QString& path, bool publishing = false) {
    return QStringLiteral("%1 is in the way: %2 did not write it. Move or rename it, then try "
                          "again.")
        .arg(path, publishing ? QStringLiteral("the publisher") : QStringLiteral("viewswitch"));
}

// The name of the MP4: the first of the movie's MP4 names that is free, that is the movie
// itself (used as it is), or that the HTML5 page viewswitch wrote earlier plays. A file of the
// user's own is never replaced. Empty when every name is taken.
QString ClaimMp4Name(const Survey& s) {
    // Names are tried in Mp4NameChoices's order. The third case is an MP4 that the HTML5 page
    // written earlier names in its data-movie attribute, spelled as EscapeHtml writes it, so
    // viewswitch may replace it. For example, for tour.flv, when the user's own tour.mp4 is not
    // named by tour-html5.html, tour-html5.mp4 is tried next.
    const std::vector<std::string> names = Mp4NameChoices(s.config.movie, s.form);
    const QDir folder(s.folder);
    const QString html5Page = folder.filePath(s.html5Page);
    for (const std::string& name : names) {
        const QString path = folder.filePath(platform::PathText(name));
        const platform::EntryKind kind = platform::EntryKindOf(path);
        if (kind == platform::EntryKind::Nothing ||
            (s.form == MovieForm::Copy && platform::IsSameFile(path, s.movieFile)) ||
            (kind == platform::EntryKind::File &&
             Carries(html5Page,
                     QByteArray::fromStdString("data-movie=\"" + EscapeHtml(name) + "\""))))
            return platform::PathText(name);
    }
    // Every name in the list is taken.
    return {};
}

} // namespace

MovieHead ReadMovieHead(const QString& movieFile) {
    // Without blocking, and only a regular file: a FIFO put in the movie's place would
    // otherwise wait for a writer for ever.
    const platform::ReadableFile file(platform::PathByteString(movieFile));
    // A file that cannot be opened reads as the default head, an unknown container.
    if (file.fd() < 0)
        return {};
    // Only the first megabyte decides the kind. An FLV is read from it alone, while an MP4 is read
    // again through the file for its moov.
    const std::string head = file.read(0, HeadBytes);
    const std::string_view bytes = head;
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

namespace {

// A reason the survey cannot go on, in plain words.
Failure Problem(const QString& text) {
    return Failure::Error(text.toStdString());
}

// The survey once the page, config.xml and the movie file are known.
SurveyResult CompleteSurvey(Survey s, bool publishing);

} // namespace

SurveyResult SurveySite(const QString& pageFile) {
    // Paths are bytes (platform/PathBytes.h): every look at the disk goes through the platform's
    // functions, which give the bytes back as they were.
    const QFileInfo pageInfo(pageFile);
    const auto page = platform::ReadSmallFile(pageInfo.absoluteFilePath(), SmallFileLimit);
    // A read that failed and a page that is not there get different words.
    if (!page)
        return Problem(QStringLiteral("The page %1 cannot be read: %2.")
                           .arg(pageFile, platform::FailureReason(page.failure())));
    if (!*page)
        return Problem(QStringLiteral("The page %1 does not exist.").arg(pageFile));
    const std::optional<QByteArray>& pageBytes = *page;
    const auto flash =
        ReadFlashPage(std::string_view(pageBytes->constData(), size_t(pageBytes->size())));
    if (!flash)
        return Problem(QStringLiteral("%1 does not show orbview.swf: choose the page that "
                                      "Veltrona Flash Internet Publisher wrote.")
                           .arg(pageInfo.fileName()));

    Survey s;
    s.pageFile = pageInfo.absoluteFilePath();
    s.folder = pageInfo.absolutePath();
    s.flash = *flash;
    const QDir folder(s.folder);
    const auto configRead =
        platform::ReadSmallFile(folder.filePath(QStringLiteral("config.xml")), SmallFileLimit);
    // A failed read and a missing file both end as "no config.xml".
    const std::optional<QByteArray> config = configRead ? *configRead : std::nullopt;
    if (!config)
        return Problem(QStringLiteral("There is no config.xml beside the page: publish "
                                      "the page again."));
    s.config = ReadConfigValues(std::string_view(config->constData(), size_t(config->size())));
    if (s.config.movie.empty())
        return Problem(QStringLiteral("config.xml names no movie: publish the page again."));
    const QString movieName = platform::PathText(s.config.movie);
    s.movieFile = folder.filePath(movieName);
    {
        // The movie is opened only for its size and closed at the end of the block; CompleteSurvey
        // opens it again for its head.
        const platform::ReadableFile movie(platform::PathByteString(s.movieFile));
        if (movie.fd() < 0)
            return Problem(QStringLiteral("The movie %1 is not beside the page.").arg(movieName));
        s.movieBytes = qint64(movie.size());
    }
    return CompleteSurvey(std::move(s), false);
}

SurveyResult SurveyForPublish(const QString& folder, const QString& pageName,
                              std::string_view pageText, std::string_view configText,
                              const QString& movieFile) {
    // Nothing of the page or config.xml is read from the folder here, since they are not written
    // yet.
    const auto flash = ReadFlashPage(pageText);
    if (!flash)
        return Problem(QStringLiteral("The page %1 does not show orbview.swf.").arg(pageName));
    Survey s;
    s.folder = folder;
    s.pageFile = QDir(folder).filePath(pageName);
    s.flash = *flash;
    s.config = ReadConfigValues(configText);
    if (s.config.movie.empty())
        return Problem(QStringLiteral("config.xml names no movie."));
    s.movieFile = movieFile;
    {
        const platform::ReadableFile movie(platform::PathByteString(s.movieFile));
        if (movie.fd() < 0)
            return Problem(QStringLiteral("The movie %1 cannot be read: %2.")
                               .arg(movieFile, platform::FailureReason(movie.opened().failure())));
        s.movieBytes = qint64(movie.size());
    }
    return CompleteSurvey(std::move(s), true);
}

namespace {

// The checks run in this order: a refused 360° layout is reported before an unusable form, and
// both before any file name is looked at.
SurveyResult CompleteSurvey(Survey s, bool publishing) {
    const QDir folder(s.folder);
    const QString movieName = platform::PathText(s.config.movie);
    s.movie = ReadMovieHead(s.movieFile);
    s.form = ChooseMovieForm(s.movie);
    if (const std::string refusal = moviefile::SphericalRefusal(s.movie.spherical);
        !refusal.empty())
        return Problem(QStringLiteral("%1: %2").arg(movieName, QString::fromStdString(refusal)));
    if (s.form == MovieForm::Unusable)
        return Problem(
            s.movie.container == Container::Unknown
                ? QStringLiteral("%1 is neither an FLV nor an F4V / MP4 movie.").arg(movieName)
                : QStringLiteral("%1 holds no pictures.").arg(movieName));
    // The page's file name is taken as path bytes, so Html5PageName and SelectorPageName work on
    // the bytes and PathText turns the result back.
    const std::string pageName = platform::PathByteString(QFileInfo(s.pageFile).fileName());
    s.html5Page = platform::PathText(Html5PageName(pageName));
    s.selectorPage = platform::PathText(SelectorPageName(pageName));
    // Never a file viewswitch did not write: another name for the MP4, or a refusal that names
    // the file in the way.
    const struct {
        QString name;
        const char* mark;
    } own[] = {{s.html5Page, Html5PageMark},
               {s.selectorPage, SelectorPageMark},
               {QString::fromLatin1(ViewerScriptName), ViewerScriptMark}};
    // The first name that is not free ends the survey with a message naming it.
    for (const auto& [name, mark] : own)
        if (!Free(folder.filePath(name), mark))
            return Problem(InTheWay(folder.filePath(name), publishing));
    // The publish's copy of an MP4 that plays as it is serves both pages.
    if (publishing && s.form == MovieForm::Copy &&
        platform::PathText(Mp4Name(s.config.movie, s.form))
                .compare(movieName, Qt::CaseInsensitive) == 0) {
        s.mp4Name = movieName;
        s.mp4IsFlashMovie = true;
        return s;
    }
    s.mp4Name = ClaimMp4Name(s);
    if (s.mp4Name.isEmpty())
        return Problem(InTheWay(
            folder.filePath(platform::PathText(Mp4Name(s.config.movie, s.form))), publishing));
    return s;
}

} // namespace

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
            .arg(platform::PathText(s.config.movie),
                 s.config.viewMode == 1 ? QStringLiteral("Black Areas") : QStringLiteral("Classic"))
            .arg(s.config.fov);
    text += QStringLiteral("Movie: %1, %2, %3, %4, %5 MB\n")
                .arg(container, QString::fromStdString(CodecName(m.video)),
                     QString::fromStdString(CodecName(m.audio)), size)
                .arg(double(s.movieBytes) / 1e6, 0, 'f', 1);
    if (m.spherical.projection != moviefile::Projection::NotMarked ||
        m.spherical.stereo != moviefile::StereoLayout::Mono)
        text += QStringLiteral("Marked by the camera: %1, %2\n")
                    .arg(QString::fromStdString(moviefile::ProjectionWords(m.spherical.projection)),
                         QString::fromStdString(moviefile::StereoWords(m.spherical.stereo)));
    if (const std::string warning = moviefile::SphericalWarning(m.spherical, m.width, m.height);
        !warning.empty())
        text += QString::fromStdString(warning) + QLatin1Char('\n');
    // The size is shown only for an encoded movie, and only when WebPicture computed a change
    // (width above 0).
    if (s.form == MovieForm::Encode) {
        const media::PictureChange p = WebPicture(m);
        if (p.width > 0)
            text += QStringLiteral("The HTML5 movie: %1x%2%3\n")
                        .arg(p.width)
                        .arg(p.height)
                        .arg(p.cropRight > 0 || p.cropBottom > 0 ? QStringLiteral(", one eye")
                                                                 : QString());
    }
    text +=
        QStringLiteral("Writes: %1, %2, %3 (%4), %5")
            .arg(s.html5Page, s.selectorPage, s.mp4Name, QString::fromStdString(FormWords(s.form)),
                 QString::fromLatin1(ViewerScriptName));
    // Appended after the Writes line, which ends without a newline, so the warning starts its own
    // line.
    if (m.rotation != 0)
        text += QStringLiteral(
                    "\nWarning: the movie's index asks players to turn its picture by "
                    "%1° clockwise (a rotation matrix); players differ in whether they turn it, "
                    "and a 360° movie is shown as it is stored.")
                    .arg(m.rotation);
    return text;
}

} // namespace veltrona::html5
