/*
 * Shows a delayed, cancellable progress dialog for the publish. The clock starts at construction,
 * and the first update after delayMs with work left creates the dialog, sets an arrow override
 * cursor and forwards Cancel as cancelled. Later updates move the bar and switch the label between
 * the copy and HTML5 steps, and the destructor lifts the cursor again.
 */
#include "MovieCopyProgress.h"

#include <QApplication>
#include <QProgressDialog>

namespace veltrona {

namespace {

constexpr int Steps = 1000;

QString StepText(bool html5Movie) {
    return html5Movie ? QStringLiteral("Making the movie for the HTML5 page...")
                      : QStringLiteral("Copying the movie into the web folder...");
}

} // namespace

MovieCopyProgress::MovieCopyProgress(QWidget* parent, int delayMs)
    : m_parent(parent), m_delayMs(delayMs) {
    m_clock.start();
}

MovieCopyProgress::~MovieCopyProgress() {
    if (m_dialog)
        QApplication::restoreOverrideCursor();
}

bool MovieCopyProgress::update(qint64 copied, qint64 total, bool html5Movie) {
    // The label changes only when the step switches, not on every update.
    if (m_dialog && m_html5Movie != html5Movie)
        m_dialog->setLabelText(StepText(html5Movie));
    m_html5Movie = html5Movie;
    // No dialog is made once the copy is complete (copied at or above total).
    if (!m_dialog && copied < total && m_clock.elapsed() >= m_delayMs) {
        m_dialog = std::make_unique<QProgressDialog>(StepText(html5Movie), QStringLiteral("Cancel"),
                                                     0, Steps, m_parent);
        m_dialog->setWindowTitle(QStringLiteral("Publishing"));
        // Not modal: the window's menu stays usable, and closing it asks to cancel first.
        m_dialog->setWindowModality(Qt::NonModal);
        m_dialog->setMinimumDuration(0);
        m_dialog->setAutoReset(false);
        m_dialog->setAutoClose(false);
        // The busy cursor of the publish would hide that Cancel can be clicked.
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        connect(m_dialog.get(), &QProgressDialog::canceled, this, &MovieCopyProgress::cancelled);
        m_dialog->show();
    }
    if (m_dialog)
        m_dialog->setValue(total > 0 ? static_cast<int>(copied * Steps / total) : Steps);
    return !(m_dialog && m_dialog->wasCanceled());
}

} // namespace veltrona
