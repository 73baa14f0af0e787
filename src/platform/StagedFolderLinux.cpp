#include "StagedFolder.h"

#include "InterruptCleanup.h"
#include "OwnedFd.h"
#include "PathBytes.h"
#include "TemporaryNames.h"

#include <QElapsedTimer>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace veltrona::platform {

struct StagedFolder::Staged {
    QByteArray name;      // relative to the folder
    OwnedFd fd;           // the staged bytes
    QByteArray temporary; // its name in the folder while it has one ("" when anonymous)
    int slot = -1;        // its registration for removal on a signal
};

namespace {

constexpr int BusyPollMs = 50;

QString Reason(int error) {
    return qt_error_string(error);
}

// The folder part and the last part of a relative name ("" and name when it has no "/").
std::pair<QByteArray, QByteArray> SplitName(const QByteArray& name) {
    const auto slash = name.lastIndexOf('/');
    if (slash < 0)
        return {QByteArray(), name};
    return {name.left(slash), name.mid(slash + 1)};
}

// Opens the subfolder of a name below dirFd without following links; with make, missing
// folders are made (and listed in made). None, with errno set, when that fails.
OwnedFd OpenSubfolder(int dirFd, const QByteArray& folder, bool make,
                      std::vector<QByteArray>* made) {
    OwnedFd current(::dup(dirFd));
    QByteArray path;
    for (const QByteArray& part : folder.split('/')) {
        if (part.isEmpty() || part == ".")
            continue;
        path += (path.isEmpty() ? "" : "/") + part;
        if (make && ::mkdirat(current.get(), part.constData(), 0777) == 0 && made)
            made->push_back(path);
        current.reset(::openat(current.get(), part.constData(),
                               O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!current)
            return current;
    }
    return current;
}

// The umask is read once, while the program starts and before any other thread runs: reading
// it means setting it for a moment, and a file another thread made in that moment would get the
// mode 0666. The program never changes its umask afterwards.
mode_t ReadUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}
const mode_t StartUmask = ReadUmask();

// The list of renames a commit is doing, in the folder while it does them (see commit()).
constexpr const char* JournalName = ".vp-journal";
constexpr qint64 JournalLimit = 1 << 20;

// A name a journal may place: relative, no empty, "." or ".." part.
bool IsPlainRelativeName(const QByteArray& name) {
    if (name.isEmpty() || name.startsWith('/'))
        return false;
    for (const QByteArray& part : name.split('/'))
        if (part.isEmpty() || part == "." || part == "..")
            return false;
    return true;
}

// Whether the program may replace another user's entry in a sticky folder (CAP_FOWNER).
bool MayReplaceOthersEntries() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    return (data[0].effective & (1u << CAP_FOWNER)) != 0;
}

} // namespace

StagedFolder::StagedFolder(const QString& folder, OwnedFd dirFd)
    : m_folder(folder), m_dirFd(std::move(dirFd)) {}

Outcome<std::unique_ptr<StagedFolder>> StagedFolder::Open(const QString& folder, int busyWaitMs) {
    OwnedFd fd(::open(PathBytes(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd && errno == ENOENT)
        return FileFailure(folder, QStringLiteral("this folder does not exist; the files "
                                                  "are written only into a folder that "
                                                  "exists: make it first"));
    if (!fd)
        return FileFailure(folder, Reason(errno));
    QElapsedTimer waited;
    waited.start();
    while (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            break; // a file system without locks: publish unlocked rather than not at all
        if (waited.elapsed() >= busyWaitMs)
            return FileFailure(folder, QStringLiteral("the folder is busy: another "
                                                      "publish is writing into it. Try "
                                                      "again when it has finished"));
        QThread::msleep(BusyPollMs);
    }
    std::unique_ptr<StagedFolder> staged(new StagedFolder(folder, std::move(fd)));
    staged->recover();
    return staged;
}

void StagedFolder::recover() {
    // A commit killed among its renames left its journal: the staged files it names are whole,
    // so the renames are finished now and the folder holds the complete new set.
    if (OwnedFd journal{
            ::openat(m_dirFd.get(), JournalName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)}) {
        struct stat info {};
        QByteArray text;
        // Only a journal of this user's own, naming staged files of this user's own: in a shared
        // folder another user could otherwise have a file of theirs put in place of the page.
        if (::fstat(journal.get(), &info) == 0 && S_ISREG(info.st_mode) &&
            info.st_uid == ::geteuid() && info.st_size < JournalLimit) {
            text.resize(qsizetype(info.st_size));
            if (::pread(journal.get(), text.data(), size_t(text.size()), 0) != ssize_t(text.size()))
                text.clear();
        }
        journal.reset();
        const QList<QByteArray> parts = text.split('\0');
        for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
            const QByteArray& temporary = parts[i];
            const QByteArray& name = parts[i + 1];
            struct stat staged {};
            if (!IsTemporaryName(temporary.toStdString()) || !IsPlainRelativeName(name) ||
                ::fstatat(m_dirFd.get(), temporary.constData(), &staged, AT_SYMLINK_NOFOLLOW) !=
                    0 ||
                !S_ISREG(staged.st_mode) || staged.st_uid != ::geteuid())
                continue;
            const auto [folder, leaf] = SplitName(name);
            const OwnedFd dirFd = OpenSubfolder(m_dirFd.get(), folder, true, nullptr);
            if (dirFd)
                ::renameat(m_dirFd.get(), temporary.constData(), dirFd.get(), leaf.constData());
        }
        ::unlinkat(m_dirFd.get(), JournalName, 0);
    }
    // Staged files that a killed publish had named and not put in place: no other writer is in
    // the folder while it is locked, so they are left over and removed.
    OwnedFd listFd(::dup(m_dirFd.get()));
    DIR* list = listFd ? ::fdopendir(listFd.get()) : nullptr;
    if (!list)
        return;
    listFd.release(); // closedir closes it
    ::rewinddir(list);
    std::vector<QByteArray> leftOver;
    while (const dirent* entry = ::readdir(list))
        if (IsTemporaryName(entry->d_name))
            leftOver.emplace_back(entry->d_name);
    ::closedir(list);
    for (const QByteArray& name : leftOver) {
        struct stat info {};
        if (::fstatat(m_dirFd.get(), name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode) && info.st_uid == ::geteuid())
            ::unlinkat(m_dirFd.get(), name.constData(), 0);
    }
}

bool StagedFolder::holdsSameBytes(const QString& nameText, const QString& source) const {
    const QByteArray name = PathBytes(nameText);
    const auto [folder, leaf] = SplitName(name);
    // Read through the folder the files are written to, never by its path again: the path may
    // lead elsewhere by now.
    const OwnedFd dirFd = OpenSubfolder(m_dirFd.get(), folder, false, nullptr);
    if (!dirFd)
        return false;
    const OwnedFd here(
        ::openat(dirFd.get(), leaf.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    const OwnedFd there(::open(PathBytes(source).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    bool same = false;
    struct stat a {};
    struct stat b {};
    if (here && there && ::fstat(here.get(), &a) == 0 && ::fstat(there.get(), &b) == 0 &&
        S_ISREG(a.st_mode) && S_ISREG(b.st_mode) && a.st_size == b.st_size) {
        constexpr qsizetype Block = 1 << 20;
        QByteArray x(Block, Qt::Uninitialized);
        QByteArray y(Block, Qt::Uninitialized);
        same = true;
        for (off_t at = 0; same && at < a.st_size; at += Block) {
            const ssize_t n = ::pread(here.get(), x.data(), size_t(Block), at);
            const ssize_t m = ::pread(there.get(), y.data(), size_t(Block), at);
            same = n > 0 && n == m && std::memcmp(x.constData(), y.constData(), size_t(n)) == 0;
        }
    }
    return same;
}

StagedFolder::~StagedFolder() {
    for (Staged& staged : m_staged)
        discard(staged);
    // m_dirFd closes last, and with it the lock goes.
}

void StagedFolder::discard(Staged& staged) {
    staged.fd.reset();
    if (!staged.temporary.isEmpty())
        ::unlinkat(m_dirFd.get(), staged.temporary.constData(), 0);
    staged.temporary.clear();
    ForgetTemporary(staged.slot);
    staged.slot = -1;
}

FreshName StagedFolder::MakeTemporary(const std::function<int(const char*)>& make) const {
    return MakeUnderFreshName(FolderTemporary, m_dirFd.get(), make);
}

QString StagedFolder::pathOf(const QString& name) const {
    return m_folder.endsWith(QLatin1Char('/')) ? m_folder + name
                                               : m_folder + QLatin1Char('/') + name;
}

Done StagedFolder::checkTarget(const QByteArray& name, mode_t* existingMode) const {
    const QString path = pathOf(PathText(name));
    for (const Staged& staged : m_staged)
        if (staged.name == name)
            return FileFailure(path, QStringLiteral("the publish would write two files of this "
                                                    "name"));
    const auto [folder, leaf] = SplitName(name);
    const OwnedFd dirFd = OpenSubfolder(m_dirFd.get(), folder, false, nullptr);
    if (!dirFd) {
        if (errno == ENOENT)
            return {}; // made when the files are put in place
        if (errno == ELOOP || errno == ENOTDIR)
            return FileFailure(path, QStringLiteral("a link or a file stands where its folder "
                                                    "should be"));
        return FileFailure(path, Reason(errno));
    }
    Done problem;
    struct stat info {};
    struct stat folderInfo {};
    if (::fstatat(dirFd.get(), leaf.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
        // In a shared folder with the sticky bit (mode 1777), only the owner of an entry (or of
        // the folder) may rename another file over it: writable is not enough.
        const bool sticky =
            ::fstat(dirFd.get(), &folderInfo) == 0 && (folderInfo.st_mode & S_ISVTX);
        if (S_ISDIR(info.st_mode))
            problem = FileFailure(path, QStringLiteral("a folder of this name is in the way"));
        else if (sticky && info.st_uid != ::geteuid() && folderInfo.st_uid != ::geteuid() &&
                 !MayReplaceOthersEntries())
            problem =
                FileFailure(path, QStringLiteral("the file there belongs to another user, and "
                                                 "in this shared folder only its owner may "
                                                 "replace it"));
        else if (S_ISREG(info.st_mode) &&
                 ::faccessat(dirFd.get(), leaf.constData(), W_OK, AT_EACCESS) != 0)
            problem = FileFailure(path, Reason(errno) + QStringLiteral(" (the file there is "
                                                                       "read-only)"));
        else if (S_ISREG(info.st_mode) && existingMode)
            *existingMode = info.st_mode & 07777;
    } else if (errno != ENOENT) {
        problem = FileFailure(path, Reason(errno));
    }
    return problem;
}

Done StagedFolder::newFile(const QByteArray& name, mode_t mode, Staged& staged) {
    staged.name = name;
    if (m_anonymous) {
        staged.fd.reset(::openat(m_dirFd.get(), ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
        if (staged.fd)
            return {};
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return FileFailure(pathOf(PathText(name)), Reason(errno));
        m_anonymous = false; // this file system has no anonymous files
    }
    const FreshName fresh = MakeTemporary([&](const char* temporary) {
        staged.fd.reset(
            ::openat(m_dirFd.get(), temporary, O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, mode));
        return staged.fd ? 0 : errno;
    });
    if (fresh.error != 0)
        return FileFailure(pathOf(PathText(name)), Reason(fresh.error));
    staged.temporary = QByteArray::fromStdString(fresh.name);
    staged.slot = fresh.slot;
    return {};
}

Done StagedFolder::addBytes(const QString& nameText, const QByteArray& bytes) {
    const QByteArray name = PathBytes(nameText);
    mode_t existingMode = 0;
    if (Done problem = checkTarget(name, &existingMode); !problem)
        return problem;
    Staged staged;
    if (Done problem = newFile(name, 0666, staged); !problem) {
        discard(staged);
        return problem;
    }
    // A file that is replaced keeps its permission bits.
    if ((existingMode != 0 && ::fchmod(staged.fd.get(), existingMode) != 0) ||
        !WriteAll(staged.fd.get(), bytes.constData(), bytes.size(), 0)) {
        const int error = errno;
        discard(staged);
        return FileFailure(pathOf(nameText), Reason(error));
    }
    m_staged.push_back(std::move(staged));
    return {};
}

Done StagedFolder::addCopy(const QString& nameText, const QString& source,
                           const CopyProgress& progress) {
    const QByteArray name = PathBytes(nameText);
    if (Done problem = checkTarget(name, nullptr); !problem)
        return problem;
    // Without blocking: a FIFO put in the movie's place would otherwise wait for a writer.
    const OwnedFd in(::open(PathBytes(source).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!in)
        return FileFailure(source, Reason(errno));
    struct stat before {};
    if (::fstat(in.get(), &before) != 0 || !S_ISREG(before.st_mode)) {
        const int error = errno;
        if (S_ISREG(before.st_mode) || before.st_mode == 0)
            return FileFailure(source, Reason(error));
        return FileFailure(
            source, QStringLiteral("it is %1, not a movie file").arg(FileKindText(before.st_mode)));
    }
    Staged staged;
    if (Done problem = newFile(name, 0666, staged); !problem) {
        discard(staged);
        return problem;
    }
    const auto fail = [&](Failure error) {
        discard(staged);
        return error;
    };
    if (::fchmod(staged.fd.get(), (before.st_mode & 0777) & ~StartUmask) != 0)
        return fail(FileFailure(pathOf(nameText), Reason(errno)));

    ::posix_fadvise(in.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
    int error = 0;
    const QString changed =
        QStringLiteral("the file changed while it was copied (is it still being "
                       "written or downloaded?). Publish again when it is "
                       "complete");
    switch (CopyExactly(in.get(), staged.fd.get(), before.st_size, progress, error)) {
    case CopyOutcome::Done:
        break;
    case CopyOutcome::Failed:
        return fail(FileFailure(pathOf(nameText), Reason(error)));
    case CopyOutcome::Cancelled:
        return fail(Failure::Cancelled().about(PathByteString(pathOf(nameText))));
    case CopyOutcome::Shorter:
        return fail(FileFailure(source, changed));
    }
    struct stat after {};
    if (::fstat(in.get(), &after) != 0 || after.st_size != before.st_size ||
        after.st_mtim.tv_sec != before.st_mtim.tv_sec ||
        after.st_mtim.tv_nsec != before.st_mtim.tv_nsec)
        return fail(FileFailure(source, changed));
    m_staged.push_back(std::move(staged));
    return {};
}

Done StagedFolder::addMade(const QString& nameText, const FileMaker& make) {
    const QByteArray name = PathBytes(nameText);
    if (Done problem = checkTarget(name, nullptr); !problem)
        return problem;
    Staged staged;
    staged.name = name;
    if (m_anonymous) {
        // An anonymous file that the maker writes through its /proc path: nothing of it remains
        // when the program is killed while the maker works.
        if (Done problem = newFile(name, 0666, staged); !problem) {
            discard(staged);
            return problem;
        }
        if (staged.temporary.isEmpty()) {
            if (Done failure = make(QStringLiteral("/proc/self/fd/%1").arg(staged.fd.get()));
                !failure) {
                discard(staged);
                return failure;
            }
            struct stat info {};
            if (::fstat(staged.fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
                const int error = errno;
                discard(staged);
                return FileFailure(pathOf(nameText), Reason(error));
            }
            m_staged.push_back(std::move(staged));
            return {};
        }
        // The file system has no anonymous files after all: a hidden name, as below.
        discard(staged);
        staged = Staged{};
        staged.name = name;
    }
    // A hidden name that the maker replaces whole: created empty here so that no other file can
    // take it, registered so that a signal removes it.
    const FreshName fresh = MakeTemporary([&](const char* temporary) {
        const OwnedFd made(
            ::openat(m_dirFd.get(), temporary, O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0666));
        return made ? 0 : errno;
    });
    if (fresh.error != 0)
        return FileFailure(pathOf(nameText), Reason(fresh.error));
    staged.temporary = QByteArray::fromStdString(fresh.name);
    staged.slot = fresh.slot;
    if (Done failure = make(pathOf(PathText(staged.temporary))); !failure) {
        discard(staged);
        return failure;
    }
    // The maker may have put a new file at that name: hold on to what is there now.
    staged.fd.reset(
        ::openat(m_dirFd.get(), staged.temporary.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info {};
    if (!staged.fd || ::fstat(staged.fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        const int error = errno;
        discard(staged);
        return FileFailure(pathOf(nameText), Reason(error));
    }
    m_staged.push_back(std::move(staged));
    return {};
}

Done StagedFolder::commit() {
    struct Placing {
        OwnedFd dirFd;        // the folder the file goes into
        QByteArray leaf;      // its name there
        QByteArray temporary; // its temporary name in the top folder
        int slot = -1;        // the registration of a temporary name made here
        bool linkedHere = false;
        bool placed = false;
    };
    std::vector<Placing> placing(m_staged.size());
    std::vector<QByteArray> made; // subfolders made here

    const auto finish = [&](Done done) {
        for (std::size_t i = 0; i < placing.size(); ++i) {
            Placing& p = placing[i];
            if (p.linkedHere && !p.placed)
                ::unlinkat(m_dirFd.get(), p.temporary.constData(), 0);
            ForgetTemporary(p.slot);
            if (p.placed) {
                m_staged[i].temporary.clear();
                ForgetTemporary(m_staged[i].slot);
                m_staged[i].slot = -1;
            }
            p.dirFd.reset();
        }
        if (!done && !m_changed)
            for (auto it = made.rbegin(); it != made.rend(); ++it)
                ::unlinkat(m_dirFd.get(), it->constData(), AT_REMOVEDIR);
        return done;
    };

    // First every file gets a name in the folder, hidden and short; nothing the user sees has
    // changed yet, and a failure here takes those names away again.
    for (std::size_t i = 0; i < m_staged.size(); ++i) {
        const Staged& staged = m_staged[i];
        Placing& p = placing[i];
        const auto [folder, leaf] = SplitName(staged.name);
        p.leaf = leaf;
        p.dirFd = OpenSubfolder(m_dirFd.get(), folder, true, &made);
        if (!p.dirFd)
            return finish(FileFailure(pathOf(PathText(staged.name)), Reason(errno)));
        if (!staged.temporary.isEmpty()) {
            p.temporary = staged.temporary;
            continue;
        }
        const QByteArray procPath = "/proc/self/fd/" + QByteArray::number(staged.fd.get());
        const FreshName fresh = MakeTemporary([&](const char* temporary) {
            int result = ::linkat(AT_FDCWD, procPath.constData(), m_dirFd.get(), temporary,
                                  AT_SYMLINK_FOLLOW);
            if (result != 0 && errno == ENOENT) // no /proc: the privileged way
                result = ::linkat(staged.fd.get(), "", m_dirFd.get(), temporary, AT_EMPTY_PATH);
            return result == 0 ? 0 : errno;
        });
        if (fresh.error != 0)
            return finish(FileFailure(pathOf(PathText(staged.name)), Reason(fresh.error)));
        p.temporary = QByteArray::fromStdString(fresh.name);
        p.slot = fresh.slot;
        p.linkedHere = true;
    }

    // The renames of several files cannot be one step. Before the first, a journal lists them
    // all; it appears whole (linked from an anonymous file) or not at all. A program killed among
    // the renames leaves it, and the next open of the folder finishes them (recover()): the
    // folder then holds the complete new set. The staged names are no longer removed on a signal
    // from here on, as the journal needs them.
    const bool journaled = m_staged.size() > 1;
    if (journaled) {
        QByteArray journal;
        for (std::size_t i = 0; i < m_staged.size(); ++i)
            journal += placing[i].temporary + '\0' + m_staged[i].name + '\0';
        if (Done failure = writeJournal(journal); !failure)
            return finish(failure);
        for (Placing& p : placing) {
            ForgetTemporary(p.slot);
            p.slot = -1;
        }
        for (Staged& staged : m_staged) {
            ForgetTemporary(staged.slot);
            staged.slot = -1;
        }
    }

    // Then each is renamed over its place: the directory entry itself is replaced, a link too.
    for (std::size_t i = 0; i < m_staged.size(); ++i) {
        Placing& p = placing[i];
        if (::renameat(m_dirFd.get(), p.temporary.constData(), p.dirFd.get(), p.leaf.constData()) !=
            0) {
            const int error = errno;
            m_changed = i > 0;
            if (journaled)
                ::unlinkat(m_dirFd.get(), JournalName, 0);
            return finish(FileFailure(pathOf(PathText(m_staged[i].name)), Reason(error)));
        }
        p.placed = true;
    }
    if (journaled)
        ::unlinkat(m_dirFd.get(), JournalName, 0);
    return finish({});
}

Done StagedFolder::writeJournal(const QByteArray& journal) {
    const QString path = pathOf(QString::fromLatin1(JournalName));
    OwnedFd fd(::openat(m_dirFd.get(), ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
    QByteArray named;
    if (!fd) { // no anonymous files: a hidden name, renamed over the journal's when whole
        const FreshName fresh = MakeUnderFreshName(FolderTemporary, -1, [&](const char* temporary) {
            fd.reset(
                ::openat(m_dirFd.get(), temporary, O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0600));
            return fd ? 0 : errno;
        });
        if (fresh.error != 0)
            return FileFailure(path, Reason(fresh.error));
        named = QByteArray::fromStdString(fresh.name);
    }
    bool done =
        WriteAll(fd.get(), journal.constData(), journal.size(), 0) && ::fdatasync(fd.get()) == 0;
    if (done && named.isEmpty()) {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd.get());
        done = ::linkat(AT_FDCWD, self.constData(), m_dirFd.get(), JournalName,
                        AT_SYMLINK_FOLLOW) == 0 ||
               ::linkat(fd.get(), "", m_dirFd.get(), JournalName, AT_EMPTY_PATH) == 0;
    } else if (done) {
        done = ::renameat(m_dirFd.get(), named.constData(), m_dirFd.get(), JournalName) == 0;
    }
    const int error = errno;
    fd.reset();
    if (!done) {
        if (!named.isEmpty())
            ::unlinkat(m_dirFd.get(), named.constData(), 0);
        return FileFailure(path, Reason(error));
    }
    return {};
}

} // namespace veltrona::platform
