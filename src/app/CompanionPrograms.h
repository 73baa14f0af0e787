// The programs beside the publisher that its menu opens: the user's guide in the desktop's
// document viewer, and the Flash/Html5 redirect utility.
#pragma once

#include "platform/ProgramNames.h"

#include <QString>

class QWidget;

namespace veltrona {

// The exact title of the redirect utility's main window.
inline const QString kRedirectUtilityTitle = QString::fromLatin1(platform::RedirectUtilityTitle);

// Opens orbview.pdf from the program's folder with the desktop's opener, started detached; returns
// at once. When the desktop has no program for PDF files, or the opener cannot be started, a
// message over the window says so and where the guide lies.
void OpenUsersGuide(QWidget* window);

// Raises and focuses the running redirect utility; when none runs, starts viewswitch from the
// program's folder and returns at once. A missing program is silent.
void LaunchRedirectUtility();

} // namespace veltrona
