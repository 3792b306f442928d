/*
 * Checks that the run's home directory exists and is not the account's home from the password
 * database, and that each listed writable standard location lies inside it, with documents
 * directly in home's Documents folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QStandardPaths>
#include <pwd.h>
#include <unistd.h>

namespace {

// Every per-user folder a test may reach lies in the run's own home, never the real one.
TEST(UserFoldersTest, PointIntoTheRunsOwnHome) {
    const QString home = QDir::homePath();
    const passwd* account = ::getpwuid(::getuid());
    ASSERT_NE(account, nullptr);
    EXPECT_NE(QDir(home).canonicalPath(), QDir(QString::fromLocal8Bit(account->pw_dir)).canonicalPath());
    // canonicalPath gives an empty string for a folder that does not exist, so the inequality
    // above only means something once home is known to exist.
    EXPECT_TRUE(QDir(home).exists());
    const QStandardPaths::StandardLocation locations[] = {
        QStandardPaths::HomeLocation,        QStandardPaths::GenericConfigLocation,
        QStandardPaths::GenericDataLocation, QStandardPaths::GenericCacheLocation,
        QStandardPaths::DocumentsLocation,
    };
    for (QStandardPaths::StandardLocation location : locations) {
        const QString path = QStandardPaths::writableLocation(location);
        EXPECT_TRUE(path.startsWith(home)) << path.toStdString();
    }
    EXPECT_EQ(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
              QDir(home).filePath("Documents"));
}

}  // namespace
