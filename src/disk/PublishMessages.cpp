#include "PublishMessages.h"

#include "options/Blanks.h"

#include <QFileInfo>

namespace veltrona {

std::optional<QString> CheckMovie(const std::string& moviePath) {
    const std::string path = TrimBlanks(moviePath);
    if (path.empty())
        return QString::fromLatin1(MovieNotSelectedText);
    if (!QFileInfo(QString::fromStdString(path)).isFile())
        return QString::fromLatin1(MovieNotFoundText);
    return std::nullopt;
}

QString PublishResultText(const std::vector<platform::FileError>& failures) {
    if (failures.empty())
        return QString::fromLatin1(PublishSucceededText);
    QString text = QStringLiteral("Publishing failed. These files were not written:\n");
    for (const platform::FileError& failure : failures)
        text += QStringLiteral("\n%1: %2").arg(failure.path, failure.reason);
    return text;
}

} // namespace veltrona
