// Helpers of the tests that write real folders (publish, options file, web server, rendition):
// a temporary folder with files, a way to make a folder unwritable even for a test that runs as
// root, a folder's bytes, and how far a running publish has staged its copy.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace veltrona::test {

class ScratchFolder {
public:
    QString path(const QString& name = {}) const {
        return name.isEmpty() ? m_dir.path() : m_dir.filePath(name);
    }
    QString make(const QString& folder) const {
        QDir(m_dir.path()).mkpath(folder);
        return path(folder);
    }
    QString write(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return file.fileName();
    }

private:
    QTemporaryDir m_dir;
};

inline QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline QByteArray Bytes(const std::string& text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// Every entry of a folder, hidden ones too (a temporary file left behind would show here).
inline QStringList Entries(const QString& folder) {
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                               QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

// While alive, the folder refuses new files: its write permission is taken away and, for a
// test running as root, the capabilities that would override it are set aside.
class UnwritableFolder {
public:
    explicit UnwritableFolder(const QString& folder) : m_folder(folder) {
        QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                            QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        if (syscall(SYS_capget, &m_header, m_saved) == 0) {
            __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
            reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_FOWNER));
            m_dropped = syscall(SYS_capset, &m_header, reduced) == 0;
        }
    }
    ~UnwritableFolder() {
        if (m_dropped)
            syscall(SYS_capset, &m_header, m_saved);
        QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

private:
    QString m_folder;
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_dropped = false;
};

using Snapshot = QMap<QByteArray, QByteArray>; // every entry of the folder, hidden ones too

// Names are taken as bytes: some rows use names that are not UTF-8.
inline void TakeInto(Snapshot& files, const QByteArray& folder, const QByteArray& prefix) {
    DIR* dir = opendir(folder.constData());
    if (!dir)
        return;
    while (const dirent* entry = readdir(dir)) {
        const QByteArray name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        const QByteArray path = folder + "/" + name;
        struct stat info {};
        lstat(path.constData(), &info);
        if (S_ISLNK(info.st_mode)) {
            char target[4096];
            const ssize_t n = readlink(path.constData(), target, sizeof target);
            files[prefix + name] = "link to " + QByteArray(target, std::max<ssize_t>(n, 0));
        } else if (S_ISDIR(info.st_mode)) {
            files[prefix + name] = "folder";
            TakeInto(files, path, prefix + name + "/");
        } else {
            QByteArray bytes;
            const int fd = open(path.constData(), O_RDONLY | O_NONBLOCK);
            char buffer[65536];
            ssize_t n;
            while (fd >= 0 && (n = read(fd, buffer, sizeof buffer)) > 0)
                bytes.append(buffer, n);
            close(fd);
            files[prefix + name] = bytes;
        }
    }
    closedir(dir);
}

inline Snapshot Take(const QByteArray& folder) {
    Snapshot files;
    TakeInto(files, folder, {});
    return files;
}

} // namespace veltrona::test
