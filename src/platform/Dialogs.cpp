#include "Dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <vector>

namespace veltrona::platform {

namespace {

std::function<std::optional<MessageAnswer>(const MessageRequest&)>& MessageAnswerer() {
    static std::function<std::optional<MessageAnswer>(const MessageRequest&)> answerer;
    return answerer;
}

std::function<std::optional<FileDialogResult>(const FileDialogRequest&)>& FileAnswerer() {
    static std::function<std::optional<FileDialogResult>(const FileDialogRequest&)> answerer;
    return answerer;
}

std::function<std::optional<ColourAnswer>(const ColourRequest&)>& ColourAnswerer() {
    static std::function<std::optional<ColourAnswer>(const ColourRequest&)> answerer;
    return answerer;
}

// While a dialog waits for the user, a busy cursor set by the caller gives way to the normal one
// and comes back when the dialog closes, as the dialog windows of the desktop show their own.
class BusyCursorPause {
public:
    BusyCursorPause() {
        while (QApplication::overrideCursor()) {
            m_saved.push_back(*QApplication::overrideCursor());
            QApplication::restoreOverrideCursor();
        }
    }
    ~BusyCursorPause() {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it)
            QApplication::setOverrideCursor(*it);
    }
    BusyCursorPause(const BusyCursorPause&) = delete;
    BusyCursorPause& operator=(const BusyCursorPause&) = delete;

private:
    std::vector<QCursor> m_saved;
};

} // namespace

void SetMessageAnswerer(
    std::function<std::optional<MessageAnswer>(const MessageRequest&)> answerer) {
    MessageAnswerer() = std::move(answerer);
}

void SetFileAnswerer(
    std::function<std::optional<FileDialogResult>(const FileDialogRequest&)> answerer) {
    FileAnswerer() = std::move(answerer);
}

void SetColourAnswerer(std::function<std::optional<ColourAnswer>(const ColourRequest&)> answerer) {
    ColourAnswerer() = std::move(answerer);
}

MessageAnswer ShowMessageBox(QWidget* parent, const MessageRequest& request) {
    if (MessageAnswerer()) {
        if (const std::optional<MessageAnswer> answer = MessageAnswerer()(request))
            return *answer;
    }
    QMessageBox box(parent);
    box.setWindowTitle(request.caption);
    box.setText(request.text);
    box.setIcon(request.icon == MessageIcon::Information ? QMessageBox::Information
                                                         : QMessageBox::Warning);
    if (request.buttons == MessageButtons::OkCancel) {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    const BusyCursorPause pause;
    return box.exec() == QMessageBox::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

FileDialogResult RunFileDialog(QWidget* parent, const FileDialogRequest& request) {
    if (FileAnswerer()) {
        if (std::optional<FileDialogResult> answer = FileAnswerer()(request))
            return *answer;
    }
    QFileDialog dialog(parent, request.title);
    dialog.setDirectory(request.initialFolder);
    dialog.setNameFilters(request.filters);
    dialog.setDefaultSuffix(request.defaultExtension);
    if (request.mode == FileDialogMode::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (!request.initialName.isEmpty())
        dialog.selectFile(request.initialName);
    FileDialogResult result;
    const BusyCursorPause pause;
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        result.confirmed = true;
        result.fileName = dialog.selectedFiles().constFirst();
    }
    return result;
}

namespace {

// Qt writes the colour chooser's custom colours into its settings file shared by every Qt program
// of the user (QtProject.conf) when a dialog is deleted after they changed. They are this
// program's own: while a dialog is deleted, Qt's settings point at a folder that cannot exist
// (below a device file), so that write fails and the shared file is left as it was.
void DeleteKeepingCustomColours(QColorDialog* dialog) {
    const QString nowhere = QStringLiteral("/dev/null/veltrona-publisher");
    const QString usual = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, nowhere);
    delete dialog;
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, usual);
}

// Centred over the window, moved by offset, kept on the window's screen.
QPoint DialogPosition(const QWidget* window, QSize dialog, QPoint offset) {
    const QRect over = window->frameGeometry();
    QPoint at = over.center() - QPoint(dialog.width() / 2, dialog.height() / 2) + offset;
    if (const QScreen* screen = window->screen()) {
        const QRect room = screen->availableGeometry();
        at.setX(
            std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - dialog.width())));
        at.setY(
            std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() - dialog.height())));
    }
    return at;
}

} // namespace

QColorDialog* OpenColourDialog(QWidget* window, QObject* context, const ColourRequest& request,
                               std::function<void(std::optional<QColor>)> done) {
    if (ColourAnswerer()) {
        if (const std::optional<ColourAnswer> answer = ColourAnswerer()(request)) {
            QTimer::singleShot(0, context,
                               [done = std::move(done), colour = answer->colour] { done(colour); });
            return nullptr;
        }
    }
    // A transient of the window, so that it stays above it, but not modal and shown rather than
    // run: a dialog run in its own loop would block the window even when it is marked non-modal.
    auto* dialog = new QColorDialog(request.initial, window);
    dialog->setWindowTitle(request.title);
    // An open colour dialog does not keep the program running once the main window has closed.
    dialog->setAttribute(Qt::WA_QuitOnClose, false);
    dialog->setOption(QColorDialog::ShowAlphaChannel, false);
    // Qt's own dialog always shows the custom colours and uses the shared custom-colour slots.
    dialog->setOption(QColorDialog::DontUseNativeDialog, true);
    dialog->setWindowModality(Qt::NonModal);
    QPointer<QColorDialog> guard(dialog);
    QObject::connect(dialog, &QDialog::finished, context,
                     [dialog, guard, done = std::move(done)](int result) {
                         if (result == QDialog::Accepted)
                             done(dialog->selectedColor());
                         else
                             done(std::nullopt);
                         // Deleted once its own event has been handled; no longer a child
                         // of the window, so that the window's end cannot delete it first.
                         if (!guard)
                             return;
                         guard->setParent(nullptr, guard->windowFlags());
                         QTimer::singleShot(0, [guard] {
                             if (guard)
                                 DeleteKeepingCustomColours(guard);
                         });
                     });
    dialog->adjustSize();
    dialog->move(DialogPosition(window, dialog->size(), request.offset));
    dialog->show();
    return dialog;
}

void RaiseColourDialog(QColorDialog* dialog) {
    if (dialog->isMinimized())
        dialog->showNormal();
    dialog->raise();
    dialog->activateWindow();
}

void CloseColourDialog(QColorDialog* dialog) {
    QObject::disconnect(dialog, &QDialog::finished, nullptr, nullptr);
    DeleteKeepingCustomColours(dialog);
}

void ResetCustomColours() {
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, QColor(0, 0, 0));
}

} // namespace veltrona::platform
