// The command-line publisher against faults and hostile input, one row each: the setup, what it
// must say, and the folder's bytes afterwards. Every row starts from the folder of an earlier
// publish; afterwards the folder holds either exactly those bytes, or exactly the new complete
// set of files, and never a stray file.
#include "ScratchFolder.h"
#include "SmallestMovie.h"

#include "../gui/MovieFixtures.h"
#include "disk/PublishFolder.h"
#include "platform/StagedFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMap>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace veltrona;
using namespace veltrona::test;

namespace {

// One run's result as the test sees it. RunPublisher fills it, and each row compares exit, signal
// and one of the two streams with its own columns. A default value (exit -1, signal 0, empty
// streams) is also what comes back when a pipe cannot be made.
struct PublisherRun {
    int exit = -1;  // the exit code, or -1 when a signal ended the program
    int signal = 0; // the signal that ended it
    QByteArray out, err;
};

// When the staged copy has reached at least byte, the test acts (a signal, a growing
// movie); the copy is slowed by the shim meanwhile.
struct AtByte {
    // -1 means the row acts at no byte. RunPublisher then opens no notify pipe and treats the
    // action as already done.
    qint64 byte = -1;
    // Gets the publisher's pid. It runs on the test's thread inside RunPublisher's wait loop, at
    // most once, while the publisher is still running.
    std::function<void(pid_t)> act;
};

// Runs veltrona-publish with arguments given as bytes (file names need not be UTF-8) and the
// extra environment entries, as the superuser without its override of file permissions.
PublisherRun RunPublisher(const std::vector<QByteArray>& arguments,
                          const std::vector<QByteArray>& env, const AtByte& at) {
    // Both pipes are close-on-exec, so the publisher keeps only the copies that dup2 places on
    // descriptors 1 and 2. dup2 clears that flag on the new descriptor.
    int outPipe[2], errPipe[2];
    if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0)
        return {};
    // The shim writes to this pipe when the staged copy passes the byte the row acts at.
    int notify[2] = {-1, -1};
    // Only rows with a byte get the third pipe. Otherwise notify stays {-1, -1}, and the later
    // checks on it skip every step that involves the shim.
    if (at.byte >= 0 && pipe2(notify, O_CLOEXEC) != 0)
        return {};
    // argv[0] is also the path that execve opens. The char pointers point into strings, so strings
    // must not change until execve.
    std::vector<QByteArray> strings = {VELTRONA_PUBLISH_PROGRAM};
    strings.insert(strings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (QByteArray& s : strings)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    // The row's entries and the shim's notify pair come ahead of the inherited environment, which
    // is appended after them.
    std::vector<QByteArray> environment = env;
    if (at.byte >= 0) {
        // The shim learns the byte to watch and the number of the pipe's write end. That
        // descriptor is made to survive exec in the child.
        environment.push_back("SHIM_NOTIFY_AT=" + QByteArray::number(at.byte));
        environment.push_back("SHIM_NOTIFY_FD=" + QByteArray::number(notify[1]));
    }
    for (char** e = environ; *e; ++e)
        environment.emplace_back(*e);
    // As with argv, everything the child needs is built before fork. The child then only
    // rearranges descriptors and process state before exec.
    std::vector<char*> envp;
    for (QByteArray& s : environment)
        envp.push_back(s.data());
    envp.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) {
        // The publisher's output and error output go to the two pipes, which the reader thread
        // drains.
        dup2(outPipe[1], 1);
        dup2(errPipe[1], 2);
        if (notify[1] >= 0)
            fcntl(notify[1], F_SETFD, 0); // kept across exec, for the shim
        // Ignored dispositions and blocked masks survive exec. Resetting them means the signal
        // rows meet the publisher's own handling of SIGINT, SIGTERM and SIGHUP, not whatever the
        // test runner set.
        for (const int s : {SIGINT, SIGTERM, SIGHUP})
            signal(s, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        // A file of another owner stays read-only for the superuser too.
        prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
        // Dropping CAP_FOWNER from the bounding set also removes it after exec. The sticky-folder
        // row depends on this, since that capability would let the superuser replace another
        // user's file there.
        prctl(PR_CAPBSET_DROP, CAP_FOWNER, 0, 0, 0);
        execve(argv[0], argv.data(), envp.data());
        // Reached only when execve fails. 127 matches no row's expected exit, and _exit skips the
        // test process's exit handlers in the child.
        _exit(127);
    }
    // The parent drops its write ends, so the reader sees end of file once the publisher's side
    // closes.
    close(outPipe[1]);
    close(errPipe[1]);
    PublisherRun outcome;
    // Starts true when there is nothing to wait for. The expectation after the run therefore only
    // applies to rows that act at a byte.
    bool acted = at.byte < 0;
    // Drains both pipes while the loop below waits, so the publisher never stalls on a full pipe.
    // outcome.out and outcome.err are touched only by this thread until the join.
    std::thread reader([&] {
        char buffer[4096];
        pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
        // Counts the pipes not yet at end of file; the thread ends when both are.
        int open = 2;
        while (open > 0 && poll(fds, 2, -1) > 0)
            for (pollfd& p : fds)
                if (p.revents) {
                    const ssize_t n = read(p.fd, buffer, sizeof buffer);
                    if (n <= 0) {
                        // A read of 0 or an error retires the pipe. A negative fd makes poll skip
                        // the entry: fd 5 becomes -6, which is never 0 or another live descriptor.
                        p.fd = -p.fd - 1;
                        --open;
                    } else {
                        (p.fd == outPipe[0] ? outcome.out : outcome.err).append(buffer, n);
                    }
                }
    });
    // Without this close, the parent's own write end would keep the notify pipe open. A publisher
    // that ended before the byte would then never produce the hang-up.
    if (notify[1] >= 0)
        close(notify[1]);
    // Waits for the shim's word at the byte (or its hang-up, when the publisher ends first) and
    // for the publisher's end; after a minute it is killed.
    const int process = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    // The pidfd turns readable when the publisher ends. A -1 entry, used when there is no byte, is
    // ignored by poll.
    pollfd waits[2] = {{process, POLLIN, 0}, {acted ? -1 : notify[0], POLLIN, 0}};
    QElapsedTimer clock;
    clock.start();
    bool killed = false;
    // If pidfd_open failed, the loop is skipped. waitpid then blocks with no limit, and no action
    // is taken.
    while (process >= 0) {
        // Time left of the minute, never below 0: after 59,200 ms, poll waits 800 ms more. After
        // the kill, -1 waits without limit for the end.
        const qint64 left = killed ? -1 : std::max<qint64>(0, 60000 - clock.elapsed());
        if (poll(waits, 2, static_cast<int>(left)) == 0) {
            kill(pid, SIGKILL);
            killed = true;
            continue;
        }
        // POLLIN means the shim wrote its word. A bare hang-up clears the entry without acting,
        // which leaves acted false for the expectation below.
        if (waits[1].revents & POLLIN) {
            at.act(pid);
            acted = true;
        }
        if (waits[1].revents)
            waits[1].fd = -1;
        // The publisher has ended. waitpid below reaps it, because the pidfd does not.
        if (waits[0].revents)
            break;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (process >= 0)
        close(process);
    if (notify[0] >= 0)
        close(notify[0]);
    // Joined after waitpid. Both pipes reach end of file once the publisher's copies are closed.
    reader.join();
    close(outPipe[0]);
    close(errPipe[0]);
    EXPECT_TRUE(acted) << "the copy ended before the byte the row acts at";
    // For a signal, exit keeps its -1, which is the rows' convention: the SIGKILL rows expect exit
    // -1 and signal 9.
    if (WIFSIGNALED(status))
        outcome.signal = WTERMSIG(status);
    else
        outcome.exit = WEXITSTATUS(status);
    return outcome;
}

// Resolves links in the scratch path, so the paths handed to the publisher and the ones compared
// are the same real ones. Qt gives an empty result for a path that does not exist.
QByteArray RealPath(const QString& path) {
    return QFile::encodeName(QFileInfo(path).canonicalFilePath());
}

} // namespace

TEST(PublishFaults, EachRowLeavesTheOldFolderOrTheNewCompleteSet) {
    // NewSetOnceOpened: a publish killed while putting its files in place leaves the rest to the
    // next one, which finishes it before anything else (any open of the folder to write).
    enum After { Unchanged, NewSet, NewSetOnceOpened };
    // Builds a row action that sends signal s to the publisher's pid.
    const auto signalAt = [](int s) { return [s](pid_t pid) { kill(pid, s); }; };
    const struct Row {
        const char* setup;
        QByteArray movieName;          // the movie to publish, in the scratch folder
        std::vector<QByteArray> extra; // more arguments
        std::vector<QByteArray> env;   // shim knobs
        // The staged byte the row acts at, or -1; 1 << 20 is 1048576, that is 1 MiB.
        qint64 atByte;
        std::function<void(pid_t)> act;
        int exit; // -1: ended by signal
        // Expected ending signal, 0 when the row expects an exit code.
        int signal;
        QByteArray says; // in the error output (or the output, on success)
        After after;
    } rows[] = {
        {"config.xml is a link to a private file elsewhere",
         "tour.flv",
         {},
         {},
         -1,
         {},
         0,
         0,
         "Publishing succeeded",
         NewSet},
        {"orbview.swf is a dangling link",
         "tour.flv",
         {},
         {},
         -1,
         {},
         0,
         0,
         "Publishing succeeded",
         NewSet},
        {"movie named config.xml",
         "config.xml",
         {},
         {},
         -1,
         {},
         1,
         0,
         "Two files of the publish would be named config.xml: the movie copy and the viewer "
         "configuration. One would overwrite the other. Rename the movie and publish again.",
         Unchanged},
        {"movie named like the page",
         "index.html",
         {},
         {},
         -1,
         {},
         1,
         0,
         "Two files of the publish would be named index.html: the movie copy and the page.",
         Unchanged},
        {"SIGINT at byte 1 MiB",
         "tour.flv",
         {},
         {"SHIM_COPY_DELAY_US=3000"},
         1 << 20,
         signalAt(SIGINT),
         -1,
         SIGINT,
         "",
         Unchanged},
        {"SIGTERM at byte 1 MiB",
         "tour.flv",
         {},
         {"SHIM_COPY_DELAY_US=3000"},
         1 << 20,
         signalAt(SIGTERM),
         -1,
         SIGTERM,
         "",
         Unchanged},
        {"SIGHUP at byte 1 MiB",
         "tour.flv",
         {},
         {"SHIM_COPY_DELAY_US=3000"},
         1 << 20,
         signalAt(SIGHUP),
         -1,
         SIGHUP,
         "",
         Unchanged},
        {"SIGKILL at byte 1 MiB",
         "tour.flv",
         {},
         {"SHIM_COPY_DELAY_US=3000"},
         1 << 20,
         signalAt(SIGKILL),
         -1,
         SIGKILL,
         "",
         Unchanged},
        {"SIGTERM at byte 1 MiB without anonymous files",
         "tour.flv",
         {},
         {"SHIM_COPY_DELAY_US=3000", "SHIM_NO_TMPFILE=1"},
         1 << 20,
         signalAt(SIGTERM),
         -1,
         SIGTERM,
         "",
         Unchanged},
        {"second publish while the first holds the folder",
         "tour.flv",
         {},
         {},
         -1,
         {},
         1,
         0,
         "the folder is busy: another publish is writing into it",
         Unchanged},
        {"movie grows during the copy",
         "tour.flv",
         {},
         {"SHIM_COPY_DELAY_US=3000"},
         1 << 20,
         {},
         1,
         0,
         "the file changed while it was copied",
         Unchanged},
        {"FIFO as the movie",
         "pipe.flv",
         {},
         {},
         -1,
         {},
         1,
         0,
         "is a FIFO (named pipe), not a movie file",
         Unchanged},
        {"movie name of 255 bytes",
         QByteArray(251, 'm') + ".flv",
         {},
         {},
         -1,
         {},
         0,
         0,
         "Publishing succeeded",
         NewSet},
        {"page and folder names that are not UTF-8",
         "tour.flv",
         {},
         {},
         -1,
         {},
         0,
         0,
         "Publishing succeeded",
         NewSet},
        {"movie name that is not UTF-8",
         "caf\xe9.flv",
         {},
         {},
         -1,
         {},
         1,
         0,
         "The movie's file name is not valid UTF-8 text",
         Unchanged},
        {"control character in the movie name",
         "tour\x1b[1m.flv",
         {},
         {},
         -1,
         {},
         1,
         0,
         "The movie's file name holds control characters",
         Unchanged},
        {"the kernel cannot copy between the two files",
         "tour.flv",
         {},
         {"SHIM_NO_KERNEL_COPY=1"},
         -1,
         {},
         0,
         0,
         "Publishing succeeded",
         NewSet},
        {"disk full at byte 1 MiB",
         "tour.flv",
         {},
         {"SHIM_FULL_AFTER=1048576"},
         -1,
         {},
         1,
         0,
         "tour.flv: No space left on device.\n\nNothing in the folder was changed.",
         Unchanged},
        {"markup in the custom width",
         "tour.flv",
         {"--custom-width", "800 onload=alert(1)"},
         {},
         -1,
         {},
         2,
         0,
         "--custom-width takes a number of pixels",
         Unchanged},
        {"no window size in the options",
         "tour.flv",
         {},
         {},
         -1,
         {},
         1,
         0,
         "No window size is chosen",
         Unchanged},
        {"read-only movie of another owner in the folder",
         "tour.flv",
         {},
         {},
         -1,
         {},
         1,
         0,
         "tour.flv: Permission denied (the file there is read-only)",
         Unchanged},
        {"SIGKILL while the F4V's rendition is written",
         "tour.f4v",
         {"--emulator"},
         {"SHIM_KILL_AT_WRITEV=1"},
         -1,
         {},
         -1,
         SIGKILL,
         "",
         Unchanged},
        {"SIGKILL among the renames",
         "tour.flv",
         {"--emulator"},
         {"SHIM_KILL_AT_RENAME=3"},
         -1,
         {},
         -1,
         SIGKILL,
         "",
         NewSetOnceOpened},
        {"movie named like the emulator's folder",
         "ruffle",
         {"--emulator"},
         {},
         -1,
         {},
         1,
         0,
         "Two files of the publish would be named ruffle: the movie copy and the Flash "
         "emulator's folder.",
         Unchanged},
        {"another user's page in a shared sticky folder",
         "tour.flv",
         {},
         {},
         -1,
         {},
         1,
         0,
         "index.html: the file there belongs to another user, and in this shared folder only its "
         "owner may replace it",
         Unchanged},
        {"options file is a FIFO",
         "tour.flv",
         {},
         {},
         -1,
         {},
         1,
         0,
         "it is a FIFO (named pipe), not a regular file",
         Unchanged},
    };

    for (const Row& row : rows) {
        // Labels every failure inside this iteration with the row's setup text.
        SCOPED_TRACE(row.setup);
        // The preparations below select rows by exact setup text. Changing a row's text without
        // changing the matching comparison silently drops that row's preparation.
        const QByteArray setup = row.setup;
        ScratchFolder scratch;
        const QByteArray root = RealPath(scratch.path());
        QByteArray site = root + "/site";
        QByteArray page = "index";
        // Raw bytes \xe9 and \xe1 make the folder and page names invalid UTF-8.
        if (setup == "page and folder names that are not UTF-8") {
            site = root + "/s\xe9te";
            page = "p\xe1ge";
        }
        ASSERT_EQ(mkdir(site.constData(), 0755), 0);
        const QByteArray movie = root + "/" + row.movieName;
        // 4 << 20 is 4194304, four times the byte the signal rows act at.
        QByteArray content = SmallestFlv(4 << 20);
        if (setup == "FIFO as the movie") {
            ASSERT_EQ(mkfifo(movie.constData(), 0600), 0);
        } else if (row.movieName.endsWith(".f4v")) {
            QString reason;
            ASSERT_FALSE(fixtures::MakeMovie(fixtures::Movie::H264F4v, QFile::decodeName(root),
                                             QFile::decodeName(row.movieName), &reason)
                             .isEmpty())
                << reason.toStdString();
            content = Read(QFile::decodeName(movie));
        } else {
            // The name relative to the scratch folder, for example "tour.flv".
            scratch.write(QFile::decodeName(movie.mid(root.size() + 1)), content);
        }
        // Rewritten through open with the raw bytes, so the file's name is exactly row.movieName.
        // 251 'm' plus ".flv" makes 255 bytes.
        if (setup == "movie name that is not UTF-8" || setup == "movie name of 255 bytes") {
            QFile::remove(QFile::decodeName(movie));
            const int fd = open(movie.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(write(fd, content.constData(), content.size()), content.size());
            close(fd);
        }

        // The earlier publish: window size 4.
        const QByteArray old = root + "/old.flv";
        scratch.write("old.flv", "the earlier movie");
        OptionSet first = StartOptions("/home/u");
        // Every row starts from this earlier publish into site/index.html, with old.flv as its
        // movie. That is why a differently named page later appears beside index.html.
        ASSERT_TRUE(
            WritePublishFolder(first, DerivePublishValues(first, old.toStdString(),
                                                          (site + "/index.html").toStdString()))
                .succeeded());
        // Window 7 and title "New"; the title is checked in the new page.
        QByteArray options = "<WINDOW>7</WINDOW>\r\n<HTMLTITLE>New</HTMLTITLE>\r\n";
        if (setup == "no window size in the options")
            options = "<WINDOW>0</WINDOW>\r\n";
        QByteArray optionsPath = QFile::encodeName(scratch.write("options.ini", options));
        // The options path moves to a FIFO; options.ini stays in the scratch folder unused.
        if (setup == "options file is a FIFO") {
            optionsPath = root + "/fifo.ini";
            ASSERT_EQ(mkfifo(optionsPath.constData(), 0600), 0);
        }
        // Written for every row and checked after every run. Only the config.xml row links to it.
        const QByteArray outside = QFile::encodeName(scratch.write("private", "root's own"));
        chmod(outside.constData(), 0600);
        if (setup == "config.xml is a link to a private file elsewhere") {
            QFile::remove(QFile::decodeName(site + "/config.xml"));
            // The earlier config.xml becomes a link to the private file. The check after the run
            // confirms the private file kept its bytes.
            ASSERT_EQ(symlink(outside.constData(), (site + "/config.xml").constData()), 0);
        } else if (setup == "orbview.swf is a dangling link") {
            QFile::remove(QFile::decodeName(site + "/orbview.swf"));
            // The target root/nowhere is never created, so the link dangles.
            ASSERT_EQ(symlink((root + "/nowhere").constData(), (site + "/orbview.swf").constData()),
                      0);
        } else if (setup == "another user's page in a shared sticky folder") {
            // uid and gid 65534 own a world-writable sticky folder and a 0666 page. The file's
            // mode would allow writing, so only the sticky rule, with CAP_FOWNER dropped, stands
            // in the way.
            ASSERT_EQ(chown(site.constData(), 65534, 65534), 0);
            ASSERT_EQ(chmod(site.constData(), 01777), 0);
            ASSERT_EQ(chown((site + "/index.html").constData(), 65534, 65534), 0);
            ASSERT_EQ(chmod((site + "/index.html").constData(), 0666), 0);
        } else if (setup == "read-only movie of another owner in the folder") {
            // Another owner's file with mode 0444, which the publisher cannot write without
            // CAP_DAC_OVERRIDE.
            scratch.write(QFile::decodeName(site.mid(root.size() + 1) + "/tour.flv"), "theirs");
            ASSERT_EQ(chown((site + "/tour.flv").constData(), 65534, 65534), 0);
            ASSERT_EQ(chmod((site + "/tour.flv").constData(), 0444), 0);
        }
        // Taken after all setup, so Unchanged means the prepared folder, links and foreign files
        // included.
        const Snapshot before = Take(site);

        int lock = -1;
        if (setup == "second publish while the first holds the folder") {
            // The test holds an exclusive flock on the site folder itself for the whole run.
            lock = open(site.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ASSERT_EQ(flock(lock, LOCK_EX), 0);
        }
        AtByte at{row.atByte, row.act};
        if (setup == "movie grows during the copy")
            at.act = [&](pid_t) {
                const int fd = open(movie.constData(), O_WRONLY | O_APPEND);
                EXPECT_EQ(write(fd, content.constData(), 1 << 20), 1 << 20);
                close(fd);
            };
        // The page is given without ".html"; the expectations look for page + ".html".
        std::vector<QByteArray> args = {"--movie",         movie,       "--page",
                                        site + "/" + page, "--options", optionsPath};
        args.insert(args.end(), row.extra.begin(), row.extra.end());
        std::vector<QByteArray> env = row.env;
        env.push_back("LD_PRELOAD=" VELTRONA_COPY_SHIM);
        // verify_asan_link_order=0 lets a sanitizer build start with the shim preloaded ahead of
        // its runtime; leak detection is switched off.
        env.push_back("ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0");
        const PublisherRun outcome = RunPublisher(args, env, at);
        if (lock >= 0)
            close(lock);

        EXPECT_EQ(outcome.exit, row.exit) << outcome.err.toStdString();
        EXPECT_EQ(outcome.signal, row.signal);
        // Success output must match exactly, with its newline. Otherwise the text need only appear
        // in the error output, and an empty text always does.
        if (row.exit == 0)
            EXPECT_EQ(outcome.out, QByteArray(row.says) + "\n");
        else
            EXPECT_TRUE(outcome.err.contains(row.says)) << outcome.err.toStdString();

        if (row.after == NewSetOnceOpened) {
            // After the kill among the renames, the journal entry must still be in the folder.
            // Opening it must succeed, and the snapshot below is taken after that open.
            EXPECT_TRUE(Take(site).contains(".vp-journal"));
            ASSERT_TRUE(platform::StagedFolder::Open(QFile::decodeName(site)).ok());
        }
        Snapshot after = Take(site);
        if (row.after == NewSetOnceOpened) {
            // The emulator's files, complete; the rest as any new set.
            EXPECT_EQ(after.take("ruffle"), "folder");
            QStringList emulator;
            for (const QString& name :
                 QDir(QFileInfo(QStringLiteral(VELTRONA_PUBLISH_PROGRAM)).path() + "/ruffle")
                     .entryList(QDir::Files))
                EXPECT_EQ(after.take("ruffle/" + QFile::encodeName(name)),
                          Read(QFileInfo(QStringLiteral(VELTRONA_PUBLISH_PROGRAM)).path() +
                               "/ruffle/" + name))
                    << name.toStdString();
        }
        if (row.after == Unchanged) {
            EXPECT_EQ(after, before);
        } else {
            const QByteArray movieName = row.movieName;
            // The new movie sits beside old.flv, which the new publish leaves in place. The list
            // is sorted to match keys in order.
            QList<QByteArray> names = {"config.xml", "index.html", "orbview.swf", "old.flv",
                                       movieName};
            if (page != "index")
                names.push_back(page + ".html"); // beside the earlier publish's index.html
            std::sort(names.begin(), names.end());
            EXPECT_EQ(after.keys(), names);
            EXPECT_EQ(after.value(movieName), content);
            // The viewer file must have been rewritten, not kept from before.
            EXPECT_NE(after.value("orbview.swf"), before.value("orbview.swf"));
            EXPECT_TRUE(after.value("config.xml").contains("<movie>" + movieName + "</movie>"));
            EXPECT_TRUE(after.value(page + ".html").contains("<title>New</title>"));
            // Only the emulator row's page must load the emulator script.
            EXPECT_TRUE(row.after != NewSetOnceOpened ||
                        after.value(page + ".html").contains("ruffle/ruffle.js"));
            EXPECT_EQ(after.value("old.flv"), "the earlier movie");
        }
        // Every row, whatever it expects of the folder, must leave the private file untouched.
        EXPECT_EQ(Read(QFile::decodeName(outside)), "root's own");
        unlink(movie.constData()); // names Qt cannot remove
        // In the non-UTF-8 row, the folder holds only top-level files, so unlinking them by raw
        // name empties it for rmdir.
        if (page != "index") {
            for (const QByteArray& name : after.keys())
                unlink((site + "/" + name).constData());
            rmdir(site.constData());
        }
    }
}
