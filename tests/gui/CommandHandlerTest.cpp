// The commands of the main window as the user gives them: every command ID with what it shows,
// starts and plays; the exclusive groups; the exit question on every way out; "Options by
// default"; the tooltip switch; the colour buttons and their dialogs; the busy cursor.
#include "app/CommandHandler.h"
#include "DialogAnswers.h"
#include "MovieFixtures.h"
#include "app/ColourButtons.h"
#include "app/MainWindow.h"
#include "app/Publishing.h"
#include "app/Startup.h"
#include "look/ControlIds.h"
#include "mediamodule/Sound.h"
#include "platform/Dialogs.h"
#include "platform/ProgramPaths.h"
#include "platform/Shell.h"
#include "preview/PreviewPlayer.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMediaPlayer>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace veltrona;
namespace seam = veltrona::test::dialog_answers;
using platform::MessageAnswer;

namespace {

// The main window as the program starts it, its options file in a folder of its own, and every
// sound, shell call and modal window recorded instead of reaching the desktop.
struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<MainWindow> window;
    CommandHandler* handler = nullptr;
    QStringList sounds;
    QStringList shellCalls;
    QStringList modalWindows;
    bool pdfViewer = true; // what the desktop answers when asked for a program for PDF files

    Fixture() {
        seam::Clear();
        mediamodule::SetSoundRecorder(
            [this](const QString& name, const QString& type) { sounds << name + "/" + type; });
        platform::SetShellRecorder([this](const platform::ShellCall& call) {
            if (call.kind == platform::ShellCall::Kind::FindOpener)
                return pdfViewer && call.program == "application/pdf";
            static const char* kinds[] = {"open", "detached", "wait"};
            shellCalls << QString("%1 %2 %3")
                              .arg(kinds[static_cast<int>(call.kind)], call.program,
                                   call.arguments.join(' '))
                              .trimmed();
            return true;
        });
        window = StartMainWindow({dir.filePath("publisher.ini"), dir.filePath("publisher.ini")},
                                 dir.path());
        handler = window->findChild<CommandHandler*>();
        window->show();
        // Without its handler or a shown window no test of this file means anything: stop here
        // rather than run on with a null handler.
        if (!handler || !QTest::qWaitForWindowExposed(window.get()))
            qFatal("the main window started without its command handler, or was never shown");
    }
    ~Fixture() {
        // The colour dialogs of the window go with it; the seams go back to the desktop.
        window.reset();
        mediamodule::SetSoundRecorder({});
        platform::SetShellRecorder({});
        seam::Clear();
    }

    // Runs an action; any modal window it opens is recorded by its title and closed.
    void withModalsClosed(const std::function<void()>& action) {
        QTimer watcher;
        watcher.setInterval(10);
        QObject::connect(&watcher, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modalWindows << modal->windowTitle();
                modal->close();
            }
        });
        watcher.start();
        action();
    }

    template <typename T> T* control(int id) { return qobject_cast<T*>(window->control(id)); }
    QStringList messageTexts() const {
        QStringList texts;
        for (const auto& m : seam::ShownMessages())
            texts << m.text;
        return texts;
    }
    bool optionsFileWritten() const { return QFile::exists(dir.filePath("publisher.ini")); }
    void loadMovieName(const char* path) {
        OptionSet o = window->readOptions();
        o.moviePath = path;
        window->writeOptions(o);
    }
};

QString Bin() {
    return platform::ProgramFolder();
}

QList<QColorDialog*> VisibleColourDialogs() {
    QList<QColorDialog*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QColorDialog*>(w); d && d->isVisible())
            found << d;
    return found;
}

} // namespace

class CommandHandlerTest : public QObject {
    Q_OBJECT
private slots:
    void everyCommand_data();
    void everyCommand();
    void groupClicks();
    void exitPaths_data();
    void exitPaths();
    void exitClosesOpenColourDialogs();
    void resetAfterChanges();
    void listChoiceTicks();
    void colourFromQueuedAnswers();
    void colourDialogsLeaveWindowUsable();
    void busyCursorEndsWithPublishing();
    void usersGuideBesideProgram();
    void usersGuideWithoutPdfViewerSaysSo();
};

// One row per kind of command: what it shows, starts and plays. Message boxes are answered
// Cancel, file dialogs cancelled.
void CommandHandlerTest::everyCommand_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<CommandSource>("source");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<QString>("shell");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("fileDialogs");
    QTest::addColumn<int>("modals");
    QTest::addColumn<int>("colourDialogs");

    const QString none;
    const CommandSource click = CommandSource::Click, key = CommandSource::KeyOrChoice;
    QTest::newRow("102 about") << 102 << click << 1 << none << none << 0 << 1 << 0;
    QTest::newRow("186 redirect utility")
        << 186 << click << 1 << "detached " + Bin() + "/viewswitch" << none << 0 << 0 << 0;
    QTest::newRow("108 exit, cancelled")
        << 108 << click << 1 << none << "Are you sure?" << 0 << 0 << 0;
    QTest::newRow("145 tooltips") << 145 << click << 1 << none << none << 0 << 0 << 0;
    QTest::newRow("104 options by default") << 104 << click << 1 << none << none << 0 << 0 << 0;
    QTest::newRow("100 load") << 100 << click << 1 << none << none << 1 << 0 << 0;
    QTest::newRow("100 load, Ctrl+L") << 100 << key << 1 << none << none << 1 << 0 << 0;
    QTest::newRow("101 publish, no movie")
        << 101 << click << 1 << none << "FLV file not selected" << 0 << 0 << 0;
    QTest::newRow("155 save options, no movie") << 155 << click << 1 << none << none << 0 << 0 << 0;
    QTest::newRow("163 group box") << 163 << click << 1 << none << none << 0 << 0 << 0;
    QTest::newRow("134 publish and test, no movie")
        << 134 << click << 1 << none << "FLV file not selected" << 0 << 0 << 0;
    QTest::newRow("159 user's guide")
        << 159 << click << 1 << "open " + Bin() + "/orbview.pdf" << none << 0 << 0 << 0;
    QTest::newRow("133 short help, F1") << 133 << key << 1 << none << none << 0 << 1 << 0;
    QTest::newRow("129 colour") << 129 << click << 1 << none << none << 0 << 0 << 1;
    QTest::newRow("149 colour") << 149 << click << 1 << none << none << 0 << 0 << 1;
    QTest::newRow("112 list choice") << 112 << key << 1 << none << none << 0 << 0 << 0;
    QTest::newRow("110 plain check box") << 110 << click << 1 << none << none << 0 << 0 << 0;
    QTest::newRow("109 label click") << 109 << click << 1 << none << none << 0 << 0 << 0;
    QTest::newRow("unknown id") << 999 << click << 1 << none << none << 0 << 0 << 0;
    QTest::newRow("other notification")
        << 100 << CommandSource::Notification << 0 << none << none << 0 << 0 << 0;
}

void CommandHandlerTest::everyCommand() {
    QFETCH(int, id);
    QFETCH(CommandSource, source);
    QFETCH(int, ticks);
    QFETCH(QString, shell);
    QFETCH(QString, message);
    QFETCH(int, fileDialogs);
    QFETCH(int, modals);
    QFETCH(int, colourDialogs);

    Fixture f;
    seam::PushMessageAnswer(MessageAnswer::Cancel);
    seam::PushFileAnswer({});
    seam::PushColourAnswer(std::nullopt);
    f.withModalsClosed([&] { f.handler->handle(id, source); });

    QCOMPARE(f.sounds, QStringList(ticks, QStringLiteral("tick/sound3")));
    QCOMPARE(f.shellCalls, shell.isEmpty() ? QStringList() : QStringList{shell});
    QCOMPARE(f.messageTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(int(seam::ShownFileDialogs().size()), fileDialogs);
    QCOMPARE(f.modalWindows.size(), modals);
    QCOMPARE(int(seam::ShownColourDialogs().size()), colourDialogs);
    QVERIFY(f.window->isVisible());
    QVERIFY(!f.optionsFileWritten());
}

// Clicking any box of a group, the box already on among them, leaves exactly that box on; the
// other groups and the plain boxes stay as they were.
void CommandHandlerTest::groupClicks() {
    Fixture f;
    const auto state = [&] {
        QString s;
        for (int id : {162, 163, 164, 165, 171, 172, 173, 175, 176, 177, 178, 110, 111, 121, 179})
            s += f.control<QCheckBox>(id)->isChecked() ? '1' : '0';
        return s;
    };
    QCOMPARE(state(), QStringLiteral("1000"
                                     "010"
                                     "0010"
                                     "0110"));
    struct Click {
        int id;
        const char* after;
    };
    const Click clicks[] = {
        {162, "1000"
              "010"
              "0010"
              "0110"}, // already on: stays on
        {165, "0001"
              "010"
              "0010"
              "0110"},
        {163, "0100"
              "010"
              "0010"
              "0110"},
        {172, "0100"
              "010"
              "0010"
              "0110"},
        {173, "0100"
              "001"
              "0010"
              "0110"},
        {171, "0100"
              "100"
              "0010"
              "0110"},
        {178, "0100"
              "100"
              "0001"
              "0110"},
        {178, "0100"
              "100"
              "0001"
              "0110"},
        {175, "0100"
              "100"
              "1000"
              "0110"},
    };
    for (const Click& c : clicks) {
        QTest::mouseClick(f.control<QCheckBox>(c.id), Qt::LeftButton);
        QCOMPARE(state(), QString::fromLatin1(c.after));
    }
    QCOMPARE(f.sounds.size(), int(std::size(clicks)));
}

// The Exit button, the menu item, the close box and Alt+F4 all ask; Cancel keeps the window and
// leaves the options file unwritten, OK writes it and closes the window. Only the commands
// (button and menu item) play the click.
void CommandHandlerTest::exitPaths_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("ticks");
    for (bool ok : {false, true}) {
        const char* answer = ok ? ", OK" : ", Cancel";
        QTest::newRow(QByteArray("button") + answer) << "button" << ok << 1;
        QTest::newRow(QByteArray("menu") + answer) << "menu" << ok << 1;
        QTest::newRow(QByteArray("close box") + answer) << "close" << ok << 0;
        QTest::newRow(QByteArray("Alt+F4") + answer) << "altf4" << ok << 0;
    }
}

void CommandHandlerTest::exitPaths() {
    QFETCH(QString, path);
    QFETCH(bool, ok);
    QFETCH(int, ticks);
    Fixture f;
    f.loadMovieName("/movies/tour.flv"); // options are saved only with a movie loaded
    seam::PushMessageAnswer(ok ? MessageAnswer::Ok : MessageAnswer::Cancel);
    if (path == "button")
        QTest::mouseClick(f.control<QPushButton>(ids::Exit), Qt::LeftButton);
    else if (path == "menu")
        f.window->menuAction(ids::Exit)->trigger();
    else if (path == "close")
        f.window->close();
    else
        QTest::keyClick(f.window.get(), Qt::Key_F4, Qt::AltModifier);

    QCOMPARE(seam::ShownMessages().size(), std::size_t(1));
    const platform::MessageRequest& asked = seam::ShownMessages().front();
    QCOMPARE(asked.text, QStringLiteral("Are you sure?"));
    QCOMPARE(asked.caption, QStringLiteral("Exit IDE"));
    QVERIFY(asked.icon == platform::MessageIcon::Exclamation);
    QVERIFY(asked.buttons == platform::MessageButtons::OkCancel);
    QCOMPARE(f.optionsFileWritten(), ok);
    QCOMPARE(f.window->isVisible(), !ok);
    QCOMPARE(f.sounds.size(), ticks);
}

// A confirmed exit closes the colour dialogs too, so that no window is left to keep the program
// running.
void CommandHandlerTest::exitClosesOpenColourDialogs() {
    Fixture f;
    f.handler->handle(ids::HtmlBgColorButton, CommandSource::Click);
    f.handler->handle(ids::BlackAreaColorButton, CommandSource::Click);
    QCOMPARE(VisibleColourDialogs().size(), 2);
    for (QColorDialog* dialog : VisibleColourDialogs())
        QVERIFY(!dialog->testAttribute(Qt::WA_QuitOnClose));
    seam::PushMessageAnswer(MessageAnswer::Ok);
    f.window->close();
    QVERIFY(!f.window->isVisible());
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), qPrintable(w->windowTitle()));
    QVERIFY(!f.handler->colourButtons().isPickerOpen(ids::HtmlBgColorButton));
}

// "Options by default" after changes gives the default table and keeps the custom size, the
// manual limit, the tooltip switch, ZoomMax and both folders; a playing preview keeps playing.
void CommandHandlerTest::resetAfterChanges() {
    Fixture f;
    OptionSet changed = f.window->readOptions();
    changed.windowSize = 12;
    changed.zoomValue = 3;
    changed.yawValue = 5;
    changed.pitchValue = 7;
    changed.verticalLimit = 13;
    changed.audioVolume = 11;
    changed.audioPanning = 4;
    changed.viewMode = 2;
    changed.panningMode = 2;
    changed.smoothFilter = true;
    changed.showControls = false;
    changed.blackBorder = false;
    changed.htmlCustomSize = true;
    changed.flashPlayer = 4;
    changed.optimize = 3;
    changed.htmlQuality = 1;
    changed.htmlTitle = "Tour";
    changed.bufferingTime = "5";
    changed.manualLimit = "75";
    changed.customWidth = "640";
    changed.customHeight = "360";
    changed.moviePath = "/movies/tour.flv";
    changed.htmlBgColor = 0x0000FF;
    changed.blackAreaColor = 0x00FF00;
    changed.tooltipHelp = TooltipState::Off;
    changed.zoomMax = 100;
    changed.loadDir = "/movies";
    changed.saveDir = "/web";
    f.window->writeOptions(changed);
    QString reason;
    const QString movie =
        fixtures::MakeMovie(fixtures::Movie::H264Flv, f.dir.path(), "tour.flv", &reason);
    QVERIFY2(!movie.isEmpty(), qPrintable(reason));
    QMediaPlayer* player = f.window->previewPlayer()->mediaPlayer();
    f.window->previewPlayer()->play(movie);
    QTRY_COMPARE_WITH_TIMEOUT(player->playbackState(), QMediaPlayer::PlayingState, 10000);

    QTest::mouseClick(f.control<QPushButton>(ids::OptionsByDefault), Qt::LeftButton);

    OptionSet expected; // the default table
    expected.htmlCustomSize = true;
    expected.customWidth = "640";
    expected.customHeight = "360";
    expected.manualLimit = "75";
    expected.tooltipHelp = TooltipState::Off;
    expected.zoomMax = 100;
    expected.loadDir = "/movies";
    expected.saveDir = "/web";
    QVERIFY(f.window->readOptions() == expected);
    QCOMPARE(f.control<QComboBox>(ids::WindowSizeList)->currentText(),
             QStringLiteral("04.480x360 Standard"));
    QCOMPARE(f.control<QComboBox>(ids::ZoomList)->currentText(), QStringLiteral("120"));
    QCOMPARE(f.control<QLabel>(ids::HtmlBgColorSwatch)->palette().color(QPalette::Window),
             QColor(0, 0, 0));
    QCOMPARE(f.control<QLabel>(ids::BlackAreaColorSwatch)->palette().color(QPalette::Window),
             QColor(0, 0, 0));
    QCOMPARE(player->source(), QUrl::fromLocalFile(movie));
    QCOMPARE(player->playbackState(), QMediaPlayer::PlayingState);
    const qint64 position = player->position();
    QTRY_VERIFY_WITH_TIMEOUT(player->position() > position, 5000);
    QVERIFY(!f.optionsFileWritten());
}

// Choosing an item in any list plays the click.
void CommandHandlerTest::listChoiceTicks() {
    Fixture f;
    const int lists[] = {112, 116, 118, 142, 140, 126, 157, 147, 184};
    for (int id : lists) {
        auto* combo = f.control<QComboBox>(id);
        combo->setFocus();
        QTest::keyClick(combo,
                        combo->currentIndex() + 1 < combo->count() ? Qt::Key_Down : Qt::Key_Up);
    }
    QCOMPARE(f.sounds.size(), int(std::size(lists)));
}

// The chosen colour becomes the option and its swatch, held with red in the low byte; Cancel
// keeps the colour the option had. The dialog opens in white.
void CommandHandlerTest::colourFromQueuedAnswers() {
    Fixture f;
    seam::PushColourAnswer(QColor(255, 0, 0));
    seam::PushColourAnswer(QColor(0, 0, 255));
    seam::PushColourAnswer(std::nullopt);
    seam::PushColourAnswer(std::nullopt);
    QTest::mouseClick(f.control<QPushButton>(ids::HtmlBgColorButton), Qt::LeftButton);
    QTest::mouseClick(f.control<QPushButton>(ids::BlackAreaColorButton), Qt::LeftButton);
    QTRY_COMPARE(f.window->readOptions().blackAreaColor, Colour(0xFF0000));
    QCOMPARE(f.window->readOptions().htmlBgColor, Colour(0x0000FF));
    QCOMPARE(f.control<QLabel>(ids::HtmlBgColorSwatch)->palette().color(QPalette::Window),
             QColor(255, 0, 0));
    QCOMPARE(f.control<QLabel>(ids::BlackAreaColorSwatch)->palette().color(QPalette::Window),
             QColor(0, 0, 255));

    QTest::mouseClick(f.control<QPushButton>(ids::HtmlBgColorButton), Qt::LeftButton);
    QTest::mouseClick(f.control<QPushButton>(ids::BlackAreaColorButton), Qt::LeftButton);
    QTRY_VERIFY(!f.handler->colourButtons().isPickerOpen(ids::BlackAreaColorButton));
    QCOMPARE(f.window->readOptions().htmlBgColor, Colour(0x0000FF));
    QCOMPARE(f.window->readOptions().blackAreaColor, Colour(0xFF0000));
    QCOMPARE(seam::ShownColourDialogs().size(), std::size_t(4));
    for (const auto& request : seam::ShownColourDialogs())
        QCOMPARE(request.initial, QColor(255, 255, 255));
}

// The real dialogs: transients of the main window but not modal, custom colours shown, no
// alpha; one per button at a time, both buttons at once; the main window keeps taking commands
// meanwhile.
void CommandHandlerTest::colourDialogsLeaveWindowUsable() {
    Fixture f;
    const auto dialogs = VisibleColourDialogs;
    QTest::mouseClick(f.control<QPushButton>(ids::HtmlBgColorButton), Qt::LeftButton);
    QTest::mouseClick(f.control<QPushButton>(ids::HtmlBgColorButton), Qt::LeftButton);
    QCOMPARE(dialogs().size(), 1);
    QColorDialog* background = dialogs().front();
    QCOMPARE(background->parentWidget(), f.window.get());
    QCOMPARE(background->windowModality(), Qt::NonModal);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(background->testOption(QColorDialog::DontUseNativeDialog));
    QVERIFY(!background->testOption(QColorDialog::ShowAlphaChannel));
    QCOMPARE(background->currentColor(), QColor(255, 255, 255));

    QTest::mouseClick(f.control<QPushButton>(ids::BlackAreaColorButton), Qt::LeftButton);
    QCOMPARE(dialogs().size(), 2);
    QColorDialog* blackArea =
        dialogs().front() == background ? dialogs().back() : dialogs().front();

    // The main window still works: a check box click goes through.
    QTest::mouseClick(f.control<QCheckBox>(ids::SmoothFilterBox), Qt::LeftButton);
    QVERIFY(f.window->readOptions().smoothFilter);

    // The custom colours are the same slots for both dialogs.
    QColorDialog::setCustomColor(3, QColor(10, 20, 30));
    QCOMPARE(QColorDialog::customColor(3), QColor(10, 20, 30));

    background->setCurrentColor(QColor(0, 128, 255));
    background->accept();
    blackArea->setCurrentColor(QColor(255, 255, 0));
    blackArea->reject();
    QTRY_COMPARE(dialogs().size(), 0);
    QCOMPARE(f.window->readOptions().htmlBgColor, MakeColour(0, 128, 255));
    QCOMPARE(f.window->readOptions().blackAreaColor, Colour(0));
    QVERIFY(!f.handler->colourButtons().isPickerOpen(ids::HtmlBgColorButton));
    QVERIFY(!f.handler->colourButtons().isPickerOpen(ids::BlackAreaColorButton));

    // Open again after closing.
    QTest::mouseClick(f.control<QPushButton>(ids::HtmlBgColorButton), Qt::LeftButton);
    QCOMPARE(dialogs().size(), 1);
}

// Publishing shows the hourglass while the files are written, and the normal cursor is back
// when it has ended, whatever way it ended.
void CommandHandlerTest::busyCursorEndsWithPublishing() {
    Fixture f;
    for (int id : {ids::Publish, ids::PublishTest}) {
        seam::PushMessageAnswer(MessageAnswer::Ok);
        f.handler->handle(id, CommandSource::Click);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }
    const QString movie = f.dir.filePath("tour.flv");
    QFile file(movie);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(64 << 20));
    file.close();
    f.loadMovieName(qPrintable(movie));
    seam::PushFileAnswer({true, f.dir.filePath("site/index")});
    seam::PushMessageAnswer(MessageAnswer::Ok);
    QDir().mkpath(f.dir.filePath("site"));
    f.handler->handle(ids::Publish, CommandSource::Click);
    const QPointer<PublishJob> job = RunningPublish(*f.window);
    QVERIFY(job);
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QTRY_VERIFY_WITH_TIMEOUT(job.isNull(), 30000);
    QCOMPARE(f.messageTexts().back(), QStringLiteral("Publishing succeeded"));
    QCOMPARE(QApplication::overrideCursor(), nullptr);

    // A dialog that waits for the user shows the normal cursor, and the busy one comes back.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QTimer::singleShot(50, [] {
        QVERIFY(QApplication::overrideCursor() == nullptr);
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
    });
    platform::ShowMessageBox(
        f.window.get(), {QStringLiteral("Publishing succeeded"), QStringLiteral("Information:"),
                         platform::MessageIcon::Information, platform::MessageButtons::Ok});
    QVERIFY(QApplication::overrideCursor() != nullptr);
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QApplication::restoreOverrideCursor();
}

// The guide that command 159 opens is made by the build and lies in the program folder.
void CommandHandlerTest::usersGuideBesideProgram() {
    QFile guide(QStringLiteral(VELTRONA_PROGRAM_DIR "/orbview.pdf"));
    QVERIFY(guide.open(QIODevice::ReadOnly));
    const QByteArray bytes = guide.readAll();
    QVERIFY(bytes.startsWith("%PDF-"));
    QVERIFY(bytes.trimmed().endsWith("%%EOF"));
    QVERIFY(bytes.size() > 10000);
}

// Ctrl+F1 on a desktop without a program for PDF files: a message says so and where the guide
// is, instead of nothing happening.
void CommandHandlerTest::usersGuideWithoutPdfViewerSaysSo() {
    Fixture f;
    f.pdfViewer = false;
    seam::PushMessageAnswer(MessageAnswer::Ok);
    QTest::keyClick(f.window.get(), Qt::Key_F1, Qt::ControlModifier);
    QCOMPARE(f.shellCalls, QStringList());
    QCOMPARE(f.messageTexts().size(), 1);
    QVERIFY(f.messageTexts().front().startsWith("No program to show PDF files is installed"));
    QVERIFY(f.messageTexts().front().endsWith(Bin() + "/orbview.pdf"));
}

QTEST_MAIN(CommandHandlerTest)
#include "CommandHandlerTest.moc"
