#include "ExitConfirmation.h"

#include "MainWindow.h"
#include "OptionsStore.h"
#include "platform/Dialogs.h"

namespace veltrona {

bool ConfirmExit(MainWindow& window) {
    platform::MessageRequest request;
    request.text = QStringLiteral("Are you sure?");
    request.caption = QStringLiteral("Exit IDE");
    request.icon = platform::MessageIcon::Exclamation;
    request.buttons = platform::MessageButtons::OkCancel;
    if (platform::ShowMessageBox(&window, request) != platform::MessageAnswer::Ok)
        return false;
    SaveOptions(window);
    return true;
}

bool ConfirmCancelPublish(MainWindow& window) {
    platform::MessageRequest request;
    request.text = QStringLiteral("The movie is still being published. Cancel the publish?");
    request.caption = QStringLiteral("Publishing");
    request.icon = platform::MessageIcon::Exclamation;
    request.buttons = platform::MessageButtons::OkCancel;
    return platform::ShowMessageBox(&window, request) == platform::MessageAnswer::Ok;
}

} // namespace veltrona
