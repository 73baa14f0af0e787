#include "Dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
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

QColorDialog* OpenColourDialog(QObject* context, const ColourRequest& request,
                               std::function<void(std::optional<QColor>)> done) {
    if (ColourAnswerer()) {
        if (const std::optional<ColourAnswer> answer = ColourAnswerer()(request)) {
            QTimer::singleShot(0, context,
                               [done = std::move(done), colour = answer->colour] { done(colour); });
            return nullptr;
        }
    }
    // Without an owner, and shown rather than run: a dialog run in its own loop would block the
    // main window even when it is marked non-modal.
    auto* dialog = new QColorDialog(request.initial);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // An open colour dialog does not keep the program running once the main window has closed.
    dialog->setAttribute(Qt::WA_QuitOnClose, false);
    dialog->setOption(QColorDialog::ShowAlphaChannel, false);
    // Qt's own dialog always shows the custom colours and uses the shared custom-colour slots.
    dialog->setOption(QColorDialog::DontUseNativeDialog, true);
    dialog->setWindowModality(Qt::NonModal);
    QObject::connect(dialog, &QDialog::finished, context,
                     [dialog, done = std::move(done)](int result) {
                         if (result == QDialog::Accepted)
                             done(dialog->selectedColor());
                         else
                             done(std::nullopt);
                     });
    dialog->show();
    return dialog;
}

void ResetCustomColours() {
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, QColor(0, 0, 0));
}

} // namespace veltrona::platform
