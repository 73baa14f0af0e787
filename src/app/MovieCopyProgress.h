// The progress of the movie copy while publishing, and then of the making of the HTML5 page's
// movie when the publish writes that page: after a moment without the work being done, a
// progress dialog with Cancel appears, its label naming the step under way. It is told the figures
// on the window's thread while the copy runs on another; the window stays usable beside it.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QtGlobal>
#include <memory>

class QProgressDialog;
class QWidget;

namespace veltrona {

class MovieCopyProgress : public QObject {
    Q_OBJECT
public:
    // The dialog appears when the copy has taken longer than delayMs.
    MovieCopyProgress(QWidget* parent, int delayMs);
    ~MovieCopyProgress() override;
    MovieCopyProgress(const MovieCopyProgress&) = delete;
    MovieCopyProgress& operator=(const MovieCopyProgress&) = delete;

    // Told how far the copy is, or the HTML5 page's movie when html5Movie; returns false once
    // the user has cancelled.
    bool update(qint64 copied, qint64 total, bool html5Movie = false);

    QProgressDialog* dialog() const { return m_dialog.get(); }

signals:
    // Cancel was clicked, or the dialog closed.
    void cancelled();

private:
    QWidget* m_parent;
    int m_delayMs;
    QElapsedTimer m_clock;
    bool m_html5Movie = false;
    std::unique_ptr<QProgressDialog> m_dialog;
};

} // namespace veltrona
