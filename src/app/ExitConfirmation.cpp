/*
 * Asks the two OK/Cancel questions that closing the window can raise: whether to exit, which
 * writes the options file on OK, and whether to cancel a running publish. Both go through one
 * helper that turns the message box's answer into a bool.
 */
#include "ExitConfirmation.h"

#include "MainWindow.h"
#include "OptionsStore.h"
#include "platform/Dialogs.h"

namespace veltrona {

namespace {

// A question the user answers with OK or Cancel; true for OK.
bool AnsweredOk(MainWindow& window, const QString& text, const QString& caption) {
    // Any answer other than Ok gives false.
    return platform::ShowMessageBox(&window, {text, caption, platform::MessageIcon::Exclamation,
                                              platform::MessageButtons::OkCancel}) ==
           platform::MessageAnswer::Ok;
}

} // namespace

bool ConfirmExit(MainWindow& window) {
    if (!AnsweredOk(window, QStringLiteral("Are you sure?"), QStringLiteral("Exit IDE")))
        return false;
    // The options are written before true is returned, so they are saved before the window is let
    // close.
    SaveOptions(window);
    return true;
}

bool ConfirmCancelPublish(MainWindow& window) {
    return AnsweredOk(window,
                      QStringLiteral("The movie is still being published. Cancel the publish?"),
                      QStringLiteral("Publishing"));
}

} // namespace veltrona
