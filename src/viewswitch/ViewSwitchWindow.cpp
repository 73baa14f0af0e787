/*
 * Builds the utility's window and runs "Make HTML5 page" off the GUI thread. A chosen or typed
 * page goes through usePage, which surveys the site, shows what was found and keeps the Survey
 * that enables Make. make hands a copy of that survey to a worker QThread running MakeHtml5Site.
 * Progress is posted back to the widgets with queued calls, and the cancel flag is polled at each
 * progress report. When the work returns, a queued call to done joins and deletes the thread,
 * shows the outcome and emits finished. The destructor and closeEvent both set the flag and wait,
 * so the thread never outlives the widgets it posts to.
 */
#include "ViewSwitchWindow.h"

#include "Html5Site.h"
#include "TimeLeft.h"
#include "disk/OptionsFileIo.h"
#include "options/OptionSet.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/PathBytes.h"
#include "platform/ProgramNames.h"
#include "platform/ProgramPaths.h"

#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace veltrona::html5 {

QString ViewSwitchTitle() {
    return QString::fromLatin1(platform::RedirectUtilityTitle);
}

// Looks for the publisher's options file in programFolder. The defaults it is read with are based
// on the current folder.
QString StartFolder(const QString& programFolder) {
    const QString current = platform::CurrentFolder();
    const QString file =
        platform::OptionsLocationOfProgram(programFolder + QLatin1Char('/') +
                                           QLatin1String(platform::DesktopProgramName))
            .readPath;
    const auto options =
        ReadOptionsFile(file, StartOptions(platform::PathByteString(current)), current);
    // A saved folder is used only when the file was read and held options, and only if it still
    // names an existing directory; otherwise the current folder is used.
    const QString saved = options && *options ? platform::PathText((*options)->saveDir) : QString();
    return !saved.isEmpty() && QFileInfo(saved).isDir() ? saved : current;
}

ViewSwitchWindow::ViewSwitchWindow(QString startFolder, QWidget* parent)
    : QWidget(parent), m_startFolder(std::move(startFolder)) {
    setWindowTitle(ViewSwitchTitle());
    setWindowIcon(QIcon(QStringLiteral(":/res/icon/video/48.png")));

    m_page = new QLineEdit(this);
    m_page->setPlaceholderText(QStringLiteral("The page the publisher wrote"));
    m_choose = new QPushButton(QStringLiteral("&Choose page..."), this);
    m_found = new QLabel(QStringLiteral("Choose a published page: its folder gets an HTML5 page "
                                        "that plays in every current browser, phones included, "
                                        "and a selector page that sends each visitor to the "
                                        "page that plays for them."),
                         this);
    m_found->setWordWrap(true);
    m_found->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Five lines tall, so that a survey's description has room before the layout grows.
    m_found->setMinimumHeight(fontMetrics().lineSpacing() * 5);
    m_found->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_make = new QPushButton(QStringLiteral("&Make HTML5 page"), this);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_progress = new QProgressBar(this);
    // Per-mille steps: a fraction of 0.4567 shows as 456.
    m_progress->setRange(0, 1000);
    m_progress->setTextVisible(false);
    m_result = new QLabel(this);
    m_result->setWordWrap(true);
    m_result->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* pageRow = new QHBoxLayout;
    pageRow->addWidget(new QLabel(QStringLiteral("Page:"), this));
    pageRow->addWidget(m_page, 1);
    pageRow->addWidget(m_choose);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_progress, 1);
    buttons->addWidget(m_make);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pageRow);
    layout->addWidget(m_found, 1);
    layout->addLayout(buttons);
    layout->addWidget(m_result);
    resize(620, 260);

    connect(m_choose, &QPushButton::clicked, this, &ViewSwitchWindow::choosePage);
    // editingFinished also fires when the field loses focus. The page is surveyed again only when
    // no work is running and the field names a different file than the kept survey, so leaving the
    // field unchanged keeps the result shown.
    connect(m_page, &QLineEdit::editingFinished, this, [this] {
        if (!busy() &&
            (!m_survey || m_survey->pageFile != QFileInfo(m_page->text()).absoluteFilePath()))
            usePage(m_page->text());
    });
    connect(m_make, &QPushButton::clicked, this, &ViewSwitchWindow::make);
    // Only raises the flag; the worker sees it at its next progress report.
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_cancelled = true; });
    showState();
}

// The worker's lambdas capture this, so the thread must end before any member is destroyed.
ViewSwitchWindow::~ViewSwitchWindow() {
    if (m_worker) {
        m_cancelled = true;
        m_worker->wait();
    }
}

void ViewSwitchWindow::choosePage() {
    platform::FileDialogRequest request;
    request.title = QStringLiteral("Choose the published page");
    // Once a page has been surveyed, the dialog opens in that page's folder.
    request.initialFolder = m_survey ? m_survey->folder : m_startFolder;
    request.filters = {QStringLiteral("Web pages (*.html *.htm)"), QStringLiteral("All files (*)")};
    const auto answer = platform::RunFileDialog(this, request);
    if (answer.confirmed && !answer.fileName.isEmpty())
        usePage(answer.fileName);
}

void ViewSwitchWindow::usePage(const QString& pageFile) {
    m_page->setText(pageFile);
    m_result->clear();
    m_progress->setValue(0);
    const SurveyResult found = SurveySite(pageFile);
    // A failed survey clears m_survey, which disables Make, and the reason takes the place of the
    // description.
    m_survey = found ? std::optional<Survey>(*found) : std::nullopt;
    m_found->setText(found ? DescribeSurvey(*found) : platform::FailureReason(found.failure()));
    showState();
}

void ViewSwitchWindow::make() {
    // Refuses to start without a survey or while a worker exists.
    if (!m_survey || m_worker)
        return;
    m_cancelled = false;
    m_result->setText(QStringLiteral("Working on the movie..."));
    const Survey survey = *m_survey;
    m_worker = QThread::create([this, survey] {
        QElapsedTimer clock;
        clock.start();
        // The callback's return value reports whether work should go on; it turns false once
        // Cancel was pressed.
        const Done made = MakeHtml5Site(survey, [this, &clock](double fraction) {
            // The share done and the time left, told from the pace so far.
            const QString text = QStringLiteral("Working on the movie: %1")
                                     .arg(QString::fromStdString(
                                         ProgressText(fraction, double(clock.elapsed()) / 1000.0)));
            // Widgets may be touched only on the GUI thread. The queued call carries the pointers
            // and computed values, and it runs in m_progress's thread.
            QMetaObject::invokeMethod(
                m_progress,
                [bar = m_progress, result = m_result, fraction, text] {
                    bar->setValue(int(fraction * 1000));
                    result->setText(text);
                },
                Qt::QueuedConnection);
            return !m_cancelled.load();
        });
        // Queued so that done runs on the GUI thread after MakeHtml5Site has returned.
        QMetaObject::invokeMethod(
            this, [this, made] { done(made); }, Qt::QueuedConnection);
    });
    showState();
    m_worker->start();
}

void ViewSwitchWindow::done(const Done& made) {
    // Joins the thread before deleting it. Clearing m_worker is what showState and busy read as
    // "not working".
    m_worker->wait();
    delete m_worker;
    m_worker = nullptr;
    // Empty on success; the same text is passed to finished.
    const QString problem = made ? QString() : Html5SiteProblem(made.failure());
    if (made) {
        m_progress->setValue(1000);
        m_result->setText(QStringLiteral("Done: %1 plays in every current browser; give visitors "
                                         "%2, which sends each one to the page that plays.")
                              .arg(m_survey->html5Page, m_survey->selectorPage));
    } else {
        m_progress->setValue(0);
        // A cancellation is shown as its reason alone, without the "Failed:" prefix.
        m_result->setText(made.failure().cancelled() ? problem
                                                     : QStringLiteral("Failed: %1").arg(problem));
    }
    showState();
    emit finished(problem);
}

void ViewSwitchWindow::showState() {
    const bool working = m_worker != nullptr;
    m_page->setEnabled(!working);
    m_choose->setEnabled(!working);
    m_make->setEnabled(!working && m_survey.has_value());
    m_cancel->setEnabled(working);
}

// Same as the destructor: the window stays open until the worker has stopped.
void ViewSwitchWindow::closeEvent(QCloseEvent* event) {
    if (m_worker) {
        m_cancelled = true;
        m_worker->wait();
    }
    event->accept();
}

} // namespace veltrona::html5
