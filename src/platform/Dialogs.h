// The one seam through which every message box and dialog of the program is shown. Tests set an
// answerer here, so no modal dialog ever waits for a person; the program itself sets none and
// keeps nothing of the requests.
#pragma once

#include <QColor>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QColorDialog;
class QObject;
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

enum class FileDialogMode { Open, Save }; // open an existing file, or name a file to save

struct FileDialogRequest {
    QString title;         // empty: the system's caption
    QString initialFolder; // the folder the dialog opens in
    QString initialName;   // shown in the file-name box
    QStringList filters;   // "Name (*.a *.b)" entries
    QString defaultExtension;
    FileDialogMode mode = FileDialogMode::Open;
};

struct FileDialogResult {
    bool confirmed = false;
    QString fileName; // one full path
};

// Shows the open or save dialog (one file only) and returns what the user chose.
FileDialogResult RunFileDialog(QWidget* parent, const FileDialogRequest& request);

struct ColourRequest {
    QColor initial; // the colour the dialog opens with
    QString title;
    // Where the dialog opens: centred over its window, moved by this many pixels.
    QPoint offset;
};

// Opens the colour chooser with its custom colours shown and returns at once: it is not modal,
// so the window stays usable while it is open, and it stays above that window (a transient of
// it) so that it cannot get lost behind it. When the user closes it, done gets the chosen colour,
// or nothing when the user cancelled; done is not called once context is gone. Returns the open
// dialog (nullptr when a queued test answer is used).
QColorDialog* OpenColourDialog(QWidget* window, QObject* context, const ColourRequest& request,
                               std::function<void(std::optional<QColor>)> done);

// Brings an open colour dialog to the front and gives it the keyboard focus.
void RaiseColourDialog(QColorDialog* dialog);

// Closes an open colour dialog without an answer and deletes it.
void CloseColourDialog(QColorDialog* dialog);

// Sets the 16 custom colours of the colour chooser to black: they are the program's own, black
// at every start. Qt's own settings file, which other Qt programs share, keeps its custom colours
// untouched.
void ResetCustomColours();

// Test seam, one style for every dialog (as for the shell and the sound): while an answerer is
// set, each request goes to it first. An answer it gives is the dialog's result and no dialog
// shows; no answer lets the real dialog show. Pass an empty function to take it away.
struct ColourAnswer {
    std::optional<QColor> colour; // nothing: Cancel
};
void SetMessageAnswerer(
    std::function<std::optional<MessageAnswer>(const MessageRequest&)> answerer);
void SetFileAnswerer(
    std::function<std::optional<FileDialogResult>(const FileDialogRequest&)> answerer);
// A colour answer is delivered from the event loop, as a person would answer.
void SetColourAnswerer(std::function<std::optional<ColourAnswer>(const ColourRequest&)> answerer);

} // namespace veltrona::platform
