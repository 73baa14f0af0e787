#include "Dialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <deque>

namespace veltrona::platform {

namespace {

struct Seam {
    std::deque<MessageAnswer> messageAnswers;
    std::deque<FileDialogResult> fileAnswers;
    std::vector<MessageRequest> messages;
    std::vector<FileDialogRequest> fileDialogs;
};

Seam& TheSeam() {
    static Seam seam;
    return seam;
}

} // namespace

namespace dialog_seam {
void PushMessageAnswer(MessageAnswer answer) { TheSeam().messageAnswers.push_back(answer); }
void PushFileAnswer(const FileDialogResult& answer) { TheSeam().fileAnswers.push_back(answer); }
const std::vector<MessageRequest>& ShownMessages() { return TheSeam().messages; }
const std::vector<FileDialogRequest>& ShownFileDialogs() { return TheSeam().fileDialogs; }
void Clear() { TheSeam() = Seam{}; }
} // namespace dialog_seam

MessageAnswer ShowMessageBox(QWidget* parent, const MessageRequest& request) {
    Seam& seam = TheSeam();
    seam.messages.push_back(request);
    if (!seam.messageAnswers.empty()) {
        const MessageAnswer answer = seam.messageAnswers.front();
        seam.messageAnswers.pop_front();
        return answer;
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
    return box.exec() == QMessageBox::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

FileDialogResult RunFileDialog(QWidget* parent, const FileDialogRequest& request) {
    Seam& seam = TheSeam();
    seam.fileDialogs.push_back(request);
    if (!seam.fileAnswers.empty()) {
        const FileDialogResult answer = seam.fileAnswers.front();
        seam.fileAnswers.pop_front();
        return answer;
    }
    QFileDialog dialog(parent, request.title);
    dialog.setDirectory(request.initialFolder);
    dialog.setNameFilters(request.filters);
    dialog.setDefaultSuffix(request.defaultExtension);
    if (request.save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (!request.initialName.isEmpty())
        dialog.selectFile(request.initialName);
    FileDialogResult result;
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        result.confirmed = true;
        result.fileName = dialog.selectedFiles().constFirst();
    }
    return result;
}

} // namespace veltrona::platform
