// The media module is taken only from the program's own folder and only with this build's stamp.
// This test program lies in a folder without a module; ctest puts a module of another build on
// its LD_LIBRARY_PATH, and its run path holds the program folder's real module.
#include "mediamodule/MediaModule.h"
#include "platform/ProgramModule.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace veltrona::mediamodule {
namespace {

TEST(MediaModuleLoadTest, ModulesOfTheWrongKindAreRefusedInWords) {
    struct Case {
        const char* module;
        const char* words; // nullptr: loads
    };
    const Case cases[] = {
        {VELTRONA_REAL_MODULE, nullptr},
        {VELTRONA_STALE_MODULE, "belongs to another build of the program (build 000.01, table 1"},
        {VELTRONA_FOREIGN_MODULE, "is not this program's media module"},
        {VELTRONA_NOT_A_LIBRARY, "cannot be loaded"},
        {"/nonexistent/veltrona-media.so", "is missing from /nonexistent"},
    };
    for (const Case& c : cases) {
        QString problem;
        const Functions* f = LoadFrom(QString::fromUtf8(c.module), &problem);
        if (!c.words) {
            ASSERT_TRUE(f) << problem.toStdString();
            EXPECT_TRUE(f->playSound && f->convertMovie);
            continue;
        }
        EXPECT_FALSE(f) << c.module;
        EXPECT_TRUE(problem.contains(QString::fromUtf8(c.words))) << problem.toStdString();
    }
}

TEST(MediaModuleLoadTest, NeitherTheSearchPathNorTheRunPathIsLookedInto) {
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("LD_LIBRARY_PATH"));
    const QString ownFolder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    EXPECT_EQ(platform::MediaModuleFile(), ownFolder + QStringLiteral("/veltrona-media.so"));
    QString problem;
    EXPECT_FALSE(Load(&problem));
    EXPECT_TRUE(problem.contains(QStringLiteral("is missing from ") + ownFolder))
        << problem.toStdString();
}

} // namespace
} // namespace veltrona::mediamodule
