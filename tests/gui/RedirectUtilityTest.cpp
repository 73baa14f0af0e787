// The redirect utility command on a real X display (run under Xvfb, without a window manager):
// a window titled exactly like the utility is raised and focused and nothing starts; without
// one, the utility is started from the program's folder.
#include "app/CompanionPrograms.h"
#include "platform/ProgramPaths.h"
#include "platform/Shell.h"
#include "platform/WindowLookup.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>

#include "XView.h"

#include <X11/Xatom.h>

using namespace veltrona;

namespace {

// Windows of a pretend utility, made on a connection of their own.
class XFixture : public XView {
public:
    ~XFixture() {
        if (!m_display)
            return;
        XDeleteProperty(m_display, root(), atom("_NET_CLIENT_LIST"));
        for (Window w : m_windows)
            XDestroyWindow(m_display, w);
    }
    Atom atom(const char* name) const { return XInternAtom(m_display, name, False); }

    Window create(Window parent, const QByteArray& wmName, const QByteArray& netWmName) {
        const Window w = XCreateSimpleWindow(m_display, parent, 10, 10, 200, 100, 0, 0, 0);
        if (!wmName.isNull())
            XStoreName(m_display, w, wmName.constData());
        if (!netWmName.isNull())
            XChangeProperty(m_display, w, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8,
                            PropModeReplace,
                            reinterpret_cast<const unsigned char*>(netWmName.constData()),
                            int(netWmName.size()));
        XMapWindow(m_display, w);
        m_windows.push_back(w);
        return w;
    }
    // What a window manager announces: the list of its client windows.
    void announceClients(const std::vector<Window>& clients) {
        std::vector<long> ids(clients.begin(), clients.end());
        XChangeProperty(m_display, root(), atom("_NET_CLIENT_LIST"), XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(ids.data()), int(ids.size()));
    }

private:
    std::vector<Window> m_windows;
};

const QByteArray kTitle = "Veltrona Flash - Html5 WebGl Selector Utility";

} // namespace

class RedirectUtilityTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb")); }
    void init() {
        m_started.clear();
        platform::SetShellRecorder([this](const platform::ShellCall& call) {
            m_started << call.program + (call.arguments.isEmpty() ? "" : " ") +
                             call.arguments.join(' ');
            return true;
        });
    }
    void cleanup() { platform::SetShellRecorder({}); }
    void utility_data();
    void utility();
    void realUtility();

private:
    QStringList m_started;
};

void RedirectUtilityTest::utility_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("found");
    QTest::newRow("title as WM_NAME") << "wm-name" << true;
    QTest::newRow("title as _NET_WM_NAME only") << "net-wm-name" << true;
    QTest::newRow("in a frame, listed by the window manager") << "client-list" << true;
    QTest::newRow("no such window") << "none" << false;
    QTest::newRow("title with a trailing blank") << "near" << false;
    QTest::newRow("listed clients without it") << "other-clients" << false;
}

void RedirectUtilityTest::utility() {
    QFETCH(QString, setup);
    QFETCH(bool, found);
    XFixture x;
    QVERIFY(x.ok());
    Window target = 0; // the utility's window
    Window raised = 0; // what comes on top: the window, or the frame around it
    if (setup == "wm-name") {
        target = raised = x.create(x.root(), kTitle, QByteArray());
    } else if (setup == "net-wm-name") {
        target = raised = x.create(x.root(), "something else", kTitle);
    } else if (setup == "client-list") {
        raised = x.create(x.root(), QByteArray(), QByteArray());
        target = x.create(raised, kTitle, QByteArray());
        x.announceClients({target});
    } else if (setup == "near") {
        x.create(x.root(), kTitle + " ", QByteArray());
    } else if (setup == "other-clients") {
        // The list counts: a titled window the manager does not list is not a client.
        x.announceClients({x.create(x.root(), "editor", QByteArray())});
        x.create(x.root(), QByteArray(), kTitle);
    }
    const Window cover = x.create(x.root(), "another program", QByteArray());
    x.sync();
    QCOMPARE(x.topmost(), cover);

    LaunchRedirectUtility();
    x.sync();

    if (found) {
        QCOMPARE(m_started, QStringList());
        QCOMPARE(x.topmost(), raised);
        QCOMPARE(x.focus(), target);
    } else {
        QCOMPARE(m_started, QStringList{platform::ProgramFolder() + "/viewswitch"});
        QCOMPARE(x.topmost(), cover);
    }
}

// The built utility itself: it sits in the desktop program's folder, shows its window under
// the exact title, and the command raises that window instead of starting a second copy.
void RedirectUtilityTest::realUtility() {
    QCOMPARE(QFileInfo(VELTRONA_VIEWSWITCH).absolutePath(),
             QFileInfo(VELTRONA_PUBLISHER).absolutePath());
    XFixture x;
    QVERIFY(x.ok());
    QProcess utility;
    utility.start(VELTRONA_VIEWSWITCH, {});
    QVERIFY(utility.waitForStarted());
    // Its window is there when the lookup finds it (which also raises it), and shows once it is
    // mapped: a window not yet shown cannot be the topmost one.
    QTRY_VERIFY_WITH_TIMEOUT(platform::RaiseWindowTitled(kRedirectUtilityTitle), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(x.topmost() != None, 20000);
    const Window cover = x.create(x.root(), "another program", QByteArray());
    x.sync();
    QCOMPARE(x.topmost(), cover);

    LaunchRedirectUtility();
    x.sync();
    QCOMPARE(m_started, QStringList());
    QVERIFY(x.topmost() != cover);
    utility.terminate();
    QVERIFY(utility.waitForFinished(10000));
}

QTEST_MAIN(RedirectUtilityTest)
#include "RedirectUtilityTest.moc"
