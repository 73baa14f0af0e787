// File names are bytes on Linux and need not be UTF-8. Paths travel through the program as text
// and must come back to the same bytes: valid UTF-8 is read as text, every other byte is held as
// one of the code units U+DC80..U+DCFF, which no valid UTF-8 text produces, and is turned back
// into that byte. Paths are converted only through these functions.
#pragma once

#include <QByteArray>
#include <QString>
#include <string>

namespace veltrona::platform {

QString PathText(const QByteArray& bytes);
QString PathText(const std::string& bytes);

QByteArray PathBytes(const QString& path);
std::string PathByteString(const QString& path);

} // namespace veltrona::platform
