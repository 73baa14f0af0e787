#include "CompanionPrograms.h"

#include "platform/Dialogs.h"
#include "platform/ProgramPaths.h"
#include "platform/Shell.h"
#include "platform/WindowLookup.h"

namespace veltrona {

void OpenUsersGuide(QWidget* window) {
    const QString guide = platform::ProgramFolder() + QStringLiteral("/orbview.pdf");
    QString problem;
    // xdg-open without a program for PDF files fails after the window has long gone on: ask
    // first, so that the user learns why nothing opens.
    if (!platform::HasOpenerFor(QStringLiteral("application/pdf")))
        problem = QStringLiteral("No program to show PDF files is installed, so the user's guide "
                                 "cannot be opened. Install a PDF viewer (or a browser that shows "
                                 "PDF files) and try again; the guide is %1");
    // Returns at once: where no session helper is running, xdg-open runs the viewer itself in the
    // foreground, and waiting for it would freeze the window for as long as the guide is open.
    else if (!platform::OpenWithDesktop(guide))
        problem = QStringLiteral("The desktop's opener (xdg-open) could not be started, so the "
                                 "user's guide cannot be opened; the guide is %1");
    if (!problem.isEmpty())
        platform::ShowMessageBox(window, {problem.arg(guide), QStringLiteral("User's guide"),
                                          platform::MessageIcon::Exclamation,
                                          platform::MessageButtons::Ok});
}

void LaunchRedirectUtility() {
    if (platform::RaiseWindowTitled(kRedirectUtilityTitle))
        return;
    platform::StartDetached(platform::ProgramFolder() + QLatin1Char('/') +
                                QLatin1String(platform::RedirectUtilityProgramName),
                            {});
}

} // namespace veltrona
