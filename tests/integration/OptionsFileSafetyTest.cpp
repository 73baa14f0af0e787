// The options file kept safe from other users of the machine: never written through a link
// planted at its name, never kept in a program folder that every user shares, and never given
// a wider mode by a umask read at the wrong moment.
#include "ScratchFolder.h"

#include "disk/OptionsFileIo.h"
#include "options/OptionSet.h"
#include "platform/ProgramPaths.h"
#include "platform/StagedFolder.h"

#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace veltrona;
using namespace veltrona::test;

namespace {

OptionSet SavedOptions() {
    OptionSet options = StartOptions("/somewhere");
    options.moviePath = "/m/tour.flv";
    options.htmlTitle = "The user's title";
    return options;
}

// A link planted at the options file, leading to a file of someone else; the save replaces the
// link and leaves that file as it was.
std::string SaveOverLink(const ScratchFolder& scratch, const QString& folder) {
    const QString victim = scratch.write("victim.txt", "someone else's file");
    const QString path = folder + "/veltrona-publisher.ini";
    QFile::link(victim, path);
    if (!WriteOptionsFile(path, SavedOptions()))
        return "the save failed";
    if (Read(victim) != "someone else's file")
        return "written through the link";
    if (QFileInfo(path).isSymLink() || !Read(path).contains("<HTMLTITLE>The user's title"))
        return "the link is still there";
    if (Entries(folder) != QStringList{"veltrona-publisher.ini"})
        return "left " + Entries(folder).join(' ').toStdString();
    return {};
}

// A program in folder keeps its options in the user's own folder: empty when it does.
std::string KeptInUsersFolder(const ScratchFolder& scratch, const QString& folder) {
    const auto location =
        platform::OptionsFileLocationFor(folder + "/veltrona-publisher", scratch.path("config"));
    return location.savePath == folder + "/veltrona-publisher.ini" ? "kept beside the program" : "";
}

TEST(OptionsFileSafety, NoOtherUserReachesTheOptionsFile) {
    const bool root = ::geteuid() == 0;
    const struct {
        const char* what;
        std::function<std::string(const ScratchFolder&)> check; // empty when it holds
    } cases[] = {
        {"a link at the file beside the program",
         [](const ScratchFolder& s) { return SaveOverLink(s, s.make("program")); }},
        {"a link at the file in the user's folder",
         [](const ScratchFolder& s) {
             return SaveOverLink(s, s.make("config/veltrona-publisher"));
         }},
        {"a program installed under /usr/lib",
         [](const ScratchFolder& s) { return KeptInUsersFolder(s, QStringLiteral("/usr/lib")); }},
        {"a program under /usr/local/bin",
         [](const ScratchFolder& s) {
             return KeptInUsersFolder(s, QStringLiteral("/usr/local/bin"));
         }},
        {"a program under /opt",
         [](const ScratchFolder& s) { return KeptInUsersFolder(s, QStringLiteral("/opt")); }},
        {"a link to /usr/lib as the program's folder",
         [](const ScratchFolder& s) {
             QFile::link(QStringLiteral("/usr/lib"), s.path("linked"));
             return KeptInUsersFolder(s, s.path("linked"));
         }},
        {"a folder of another user that this one may write",
         [root](const ScratchFolder& s) {
             const QString folder = s.make("shared");
             ::chmod(QFile::encodeName(folder).constData(), 01777);
             if (root && ::chown(QFile::encodeName(folder).constData(), 65534, 65534) != 0)
                 return std::string("cannot give the folder away");
             if (!root)
                 return std::string(); // only root can make another user's folder here
             return KeptInUsersFolder(s, folder);
         }},
        {"a copy while the umask is read",
         [](const ScratchFolder& s) {
             // The umask the program started with holds for every copy; a copy never sets it
             // for a moment (another thread's new file would get mode 0666 then).
             const QString source = s.write("tour.flv", "movie");
             ::chmod(QFile::encodeName(source).constData(), 0644);
             const QString folder = s.make("site");
             const mode_t started = ::umask(0077);
             auto opened = platform::StagedFolder::Open(folder);
             const bool copied = opened &&
                                 (*opened)->addCopy(QStringLiteral("tour.flv"), source).ok() &&
                                 (*opened)->commit().ok();
             ::umask(started);
             struct stat info {};
             ::stat(QFile::encodeName(folder + "/tour.flv").constData(), &info);
             const mode_t expected = 0644 & ~started;
             if (!copied)
                 return std::string("the copy failed");
             return (info.st_mode & 0777) == expected
                        ? std::string()
                        : "mode " + std::to_string(info.st_mode & 0777) + " instead of " +
                              std::to_string(expected);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ScratchFolder scratch;
        EXPECT_EQ(c.check(scratch), "");
    }
}

} // namespace
