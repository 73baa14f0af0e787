#include "CompanionPrograms.h"

#include "platform/ProgramPaths.h"
#include "platform/Shell.h"
#include "platform/WindowLookup.h"

namespace veltrona {

void OpenUsersGuide() {
    platform::OpenWithDesktopAndWait(platform::ProgramFolder() + QStringLiteral("/orbview.pdf"));
}

void LaunchRedirectUtility() {
    if (platform::RaiseWindowTitled(kRedirectUtilityTitle))
        return;
    platform::StartDetached(platform::ProgramFolder() + QLatin1Char('/') +
                                QLatin1String(platform::RedirectUtilityProgramName),
                            {});
}

} // namespace veltrona
