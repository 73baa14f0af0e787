// The files of one publish, written all or nothing into one folder.
//
// Every file is first written whole into an anonymous file of the folder (O_TMPFILE; a hidden
// temporary file where the file system has no anonymous files). Only when all of them are
// complete does commit() put them in place, each by a rename that replaces the directory entry
// itself: a link planted at that name is replaced, never written through. Until then a failure
// or a cancel leaves the folder exactly as it was, and nothing of the staged files remains, even
// when the program is killed. Temporary names are short and fixed in length, so they never
// shorten the names a publish can write.
//
// The folder is locked for the whole publish (flock on the folder itself, no lock file): a
// second publish into it waits a moment and is then told that the folder is busy.
//
// Putting several files in place takes one rename each. While commit() does them, a small
// journal in the folder (".vp-journal") lists them; a program killed among them leaves it, and
// the next Open of the folder finishes the renames before anything else, and removes any staged
// file a killed publish had named: the folder then holds the complete new set, and no stray file.
//
// A further output joins a publish with one call: addBytes for what the program makes, addCopy
// for a file copied from elsewhere, addMade for one another writer makes (the movie's rendition).
// Names may lie in subfolders ("ruffle/ruffle.js"); missing subfolders are made by commit().
#pragma once

#include "FileCopy.h"
#include "Files.h"
#include "OwnedFd.h"
#include "TemporaryNames.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <sys/types.h>
#include <vector>

namespace veltrona::platform {

class StagedFolder {
public:
    // How long a second publish waits for the first before the folder is reported busy.
    static constexpr int DefaultBusyWaitMs = 2000;

    // The folder, open and locked, or why not.
    static Outcome<std::unique_ptr<StagedFolder>> Open(const QString& folder,
                                                       int busyWaitMs = DefaultBusyWaitMs);

    // Removes every file not yet put in place and releases the lock.
    ~StagedFolder();
    StagedFolder(const StagedFolder&) = delete;
    StagedFolder& operator=(const StagedFolder&) = delete;

    // Stages these bytes as the file name (relative to the folder). A folder, or a file the user
    // may not replace, at that name is refused here, before anything is changed: a read-only
    // file, and in a folder with the sticky bit, another user's file.
    Done addBytes(const QString& name, const QByteArray& bytes);

    // Stages a copy of source as name: exactly the bytes the source has when the copy begins. A
    // source that is not a regular file (a folder, a FIFO, a device) is refused without waiting;
    // one that changes while it is copied is refused too. The progress function sees the copy
    // and may cancel it (a Cancelled failure naming the file). The copy gets the source's
    // permission bits as the umask allows, like cp.
    Done addCopy(const QString& name, const QString& source, const CopyProgress& progress = {});

    // Stages a file that another writer makes: make is given a path to write the whole file to
    // (written in place: an anonymous file of the folder as /proc/self/fd/N, or, where the file
    // system has none, a hidden short name of its own that the writer may replace whole), and
    // gives back its failure or cancel, which addMade passes on. What it leaves is removed unless
    // the publish puts it in place.
    using FileMaker = std::function<Done(const QString& path)>;
    Done addMade(const QString& name, const FileMaker& make);

    // Puts every staged file in place. When it fails, nothing was changed unless
    // changedFolder() says otherwise (a rename failing after others had succeeded).
    Done commit();
    bool changedFolder() const { return m_changed; }

    // Whether the file name in the folder (read through the folder opened here, whatever its
    // path leads to by now) holds exactly the bytes of source.
    bool holdsSameBytes(const QString& name, const QString& source) const;

    // The full path of a name in the folder, for messages.
    QString pathOf(const QString& name) const;

private:
    struct Staged;
    StagedFolder(const QString& folder, OwnedFd dirFd);
    Done checkTarget(const QByteArray& name, mode_t* existingMode) const;
    Done newFile(const QByteArray& name, mode_t mode, Staged& staged);
    Done writeJournal(const QByteArray& journal);
    void recover();
    void discard(Staged& staged);
    // A staged file's hidden name in the folder, registered for removal on a signal.
    FreshName MakeTemporary(const std::function<int(const char* name)>& make) const;

    QString m_folder;
    OwnedFd m_dirFd;         // the folder, locked while it is open
    bool m_anonymous = true; // the file system offers anonymous files
    bool m_changed = false;
    std::vector<Staged> m_staged;
};

} // namespace veltrona::platform
