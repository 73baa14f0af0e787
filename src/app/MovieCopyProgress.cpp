#include "MovieCopyProgress.h"

#include <QApplication>
#include <QProgressDialog>

namespace veltrona {

namespace {

constexpr int Steps = 1000;

} // namespace

MovieCopyProgress::MovieCopyProgress(QWidget* parent, int delayMs)
    : m_parent(parent), m_delayMs(delayMs) {
    m_clock.start();
}

MovieCopyProgress::~MovieCopyProgress() {
    if (m_dialog)
        QApplication::restoreOverrideCursor();
}

bool MovieCopyProgress::update(qint64 copied, qint64 total) {
    if (!m_dialog && copied < total && m_clock.elapsed() >= m_delayMs) {
        m_dialog = std::make_unique<QProgressDialog>(
            QStringLiteral("Copying the movie into the web folder..."), QStringLiteral("Cancel"), 0,
            Steps, m_parent);
        m_dialog->setWindowTitle(QStringLiteral("Publishing"));
        m_dialog->setWindowModality(Qt::ApplicationModal);
        m_dialog->setMinimumDuration(0);
        m_dialog->setAutoReset(false);
        m_dialog->setAutoClose(false);
        // The busy cursor of the publish would hide that Cancel can be clicked.
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        m_dialog->show();
    }
    if (m_dialog) {
        m_dialog->setValue(total > 0 ? static_cast<int>(copied * Steps / total) : Steps);
        // The dialog is modal: only its Cancel button takes input, the windows are repainted.
        QCoreApplication::processEvents();
    } else {
        // Repaint, but keep the user's input for after the publish.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    return !(m_dialog && m_dialog->wasCanceled());
}

} // namespace veltrona
