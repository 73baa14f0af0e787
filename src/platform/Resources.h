// The program's own resources, found by type and name without regard to case: the icon
// "VIDEO", the cursor "autor", the sound "tick" of type "sound3" and the viewer items
// "viewer101" ... "viewer413" of type "rcdata". They live under ":/res/<type>/<name>[.ext]".
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace veltrona::platform {

// The resource path of the named resource, or an empty text when there is none, or when two
// resources share the name (reported on the error output).
QString ResourcePath(const QString& type, const QString& name);

// The bytes of the named resource, or nothing when there is none.
std::optional<QByteArray> ResourceBytes(const QString& type, const QString& name);

} // namespace veltrona::platform
