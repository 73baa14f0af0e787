#include "CommandHandler.h"

#include "ColourButtons.h"
#include "CompanionPrograms.h"
#include "ExitConfirmation.h"
#include "MainWindow.h"
#include "MovieLoading.h"
#include "OptionCommands.h"
#include "OptionsStore.h"
#include "Publishing.h"
#include "help/AboutBox.h"
#include "help/ShortHelp.h"
#include "look/ControlIds.h"
#include "mediamodule/Sound.h"
#include "platform/ResourceImages.h"

#include <QApplication>
#include <QKeySequence>
#include <QShortcut>

namespace veltrona {

namespace {

// The hourglass while the publish checks the movie and asks for the page; the job it starts
// keeps its own until it has ended.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

void PublishWithBusyCursor(MainWindow& window, PublishMode mode) {
    const BusyCursor busy;
    Publish(window, mode);
}

} // namespace

CommandHandler::CommandHandler(MainWindow& window)
    : QObject(&window), m_window(window), m_colours(new ColourButtons(window)) {
    connect(&window, &MainWindow::commandIssued, this, &CommandHandler::handle);
    // A label that reports clicks sends them as a command of its own ID.
    connect(&window, &MainWindow::labelClicked, this,
            [this](int id) { handle(id, CommandSource::Click); });
    window.setCloseHandler([this] { return confirmClose(); });
    // Alt+F4 is the window system's close key; where no window manager takes it, the window
    // closes itself, by the same question.
    auto* altF4 = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), &window);
    altF4->setContext(Qt::WindowShortcut);
    connect(altF4, &QShortcut::activated, &window, &QWidget::close);
}

bool CommandHandler::confirmClose() {
    // One question at a time, however often the close box is used meanwhile.
    if (m_asking)
        return false;
    if (PublishJob* job = RunningPublish(m_window)) {
        // A publish under way is cancelled first; the exit question follows once it has ended.
        if (!job->working())
            return false; // its result is being told: the window waits for that
        m_asking = true;
        job->holdEnd(true);
        const bool cancel = ConfirmCancelPublish(m_window);
        m_asking = false;
        if (cancel) {
            job->cancel(true);
            connect(job, &PublishJob::finished, &m_window, &QWidget::close, Qt::QueuedConnection);
        }
        job->holdEnd(false);
        return false;
    }
    m_asking = true;
    const bool confirmed = ConfirmExit(m_window);
    m_asking = false;
    if (confirmed)
        m_colours->closeDialogs();
    return confirmed;
}

void CommandHandler::handle(int id, CommandSource source) {
    if (source == CommandSource::Notification)
        return;
    mediamodule::PlayResourceSound(QStringLiteral("tick"), QStringLiteral("sound3"));

    // The first matching ID runs, in this order.
    if (id == ids::About) {
        // The About box's links show the hand cursor, loaded when the box opens.
        ShowAbout(&m_window, platform::LoadCursorResource(QStringLiteral("autor")));
    } else if (id == ids::RedirectUtility) {
        LaunchRedirectUtility();
    } else if (id == ids::Exit) {
        m_window.close(); // asks through confirmClose
    } else if (id == ids::ToggleTooltips) {
        ToggleTooltipHelp(m_window);
    } else if (id == ids::OptionsByDefault) {
        ResetOptionsToDefault(m_window);
    } else if (id == ids::LoadMovie) {
        LoadMovie(m_window);
    } else if (id == ids::Publish) {
        PublishWithBusyCursor(m_window, PublishMode::Publish);
    } else if (id == ids::SaveOptions) {
        SaveOptions(m_window);
    } else if (const auto box = GroupBoxOf(id)) {
        SelectExclusiveBox(m_window, *box);
    } else if (id == ids::PublishTest) {
        PublishWithBusyCursor(m_window, PublishMode::PublishAndTest);
    } else if (id == ids::UsersGuide) {
        OpenUsersGuide(&m_window);
    } else if (id == ids::ShortHelp) {
        ShowShortHelp(&m_window);
    } else if (id == ids::HtmlBgColorButton || id == ids::BlackAreaColorButton) {
        m_colours->click(id);
    }
}

CommandHandler* InstallCommandHandler(MainWindow& window) {
    return new CommandHandler(window);
}

} // namespace veltrona
