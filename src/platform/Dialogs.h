// The one seam through which every message box and file dialog of the program is shown. Tests
// queue answers here, so no modal dialog ever waits for a person; each request is recorded.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

namespace veltrona::platform {

enum class MessageIcon { Information, Exclamation };
enum class MessageButtons { Ok, OkCancel };
enum class MessageAnswer { Ok, Cancel };

struct MessageRequest {
    QString text;
    QString caption;
    MessageIcon icon = MessageIcon::Information;
    MessageButtons buttons = MessageButtons::Ok;
};

// Shows a modal message box owned by parent and returns the button the user chose (closing the
// box counts as Cancel, or as Ok for a box with only Ok).
MessageAnswer ShowMessageBox(QWidget* parent, const MessageRequest& request);

struct FileDialogRequest {
    QString title;         // empty: the system's caption
    QString initialFolder; // the folder the dialog opens in
    QString initialName;   // shown in the file-name box
    QStringList filters;   // "Name (*.a *.b)" entries
    QString defaultExtension;
    bool save = false; // false: open an existing file, true: name a file to save
};

struct FileDialogResult {
    bool confirmed = false;
    QString fileName; // one full path
};

// Shows the open or save dialog (one file only) and returns what the user chose.
FileDialogResult RunFileDialog(QWidget* parent, const FileDialogRequest& request);

// Test seam: queued answers are taken in order instead of showing a dialog.
namespace dialog_seam {
void PushMessageAnswer(MessageAnswer answer);
void PushFileAnswer(const FileDialogResult& answer);
const std::vector<MessageRequest>& ShownMessages();
const std::vector<FileDialogRequest>& ShownFileDialogs();
void Clear(); // forgets queued answers and recorded requests
} // namespace dialog_seam

} // namespace veltrona::platform
