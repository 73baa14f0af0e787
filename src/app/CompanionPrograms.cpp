#include "CompanionPrograms.h"

#include "platform/ProgramPaths.h"
#include "platform/Shell.h"
#include "platform/WindowLookup.h"

namespace veltrona {

void OpenUsersGuide() {
    // Returns at once: where no session helper is running, xdg-open runs the viewer itself in the
    // foreground, and waiting for it would freeze the window for as long as the guide is open.
    platform::OpenWithDesktop(platform::ProgramFolder() + QStringLiteral("/orbview.pdf"));
}

void LaunchRedirectUtility() {
    if (platform::RaiseWindowTitled(kRedirectUtilityTitle))
        return;
    platform::StartDetached(platform::ProgramFolder() + QLatin1Char('/') +
                                QLatin1String(platform::RedirectUtilityProgramName),
                            {});
}

} // namespace veltrona
