// viewswitch's tests run with a widget application on the offscreen platform, as the window
// needs one.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    // Also when ctest lists the tests, which it does without the tests' environment.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
