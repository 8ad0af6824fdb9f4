/*
 * Checks that values written by SetKeyValue read back only under the same root, key and value
 * name. It also checks that the read limit counts the terminating zero, and that a pipe at the
 * registry's path is neither read nor replaced.
 */
#include "platform/RegistryValues.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace ulvo;

namespace {

class RegistryValuesTest : public ::testing::Test
{
protected:
    // The registry lies in a folder that does not exist yet. The first read therefore finds no
    // file, and the first write must create the folder.
    void SetUp() override { qputenv("ULVO_COMPONENT_REGISTRY", dir.filePath("sub/components.ini").toUtf8()); }
    void TearDown() override { qunsetenv("ULVO_COMPONENT_REGISTRY"); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(RegistryValuesTest, ValuesReadBackUnderTheirRootAndKey)
{
    const QString key = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
    QString value = "stale";
    EXPECT_FALSE(GetKeyValue(HKEY_LOCAL_MACHINE, key, "PATH", value)) << "no file yet";
    EXPECT_TRUE(value.isEmpty());

    ASSERT_TRUE(SetKeyValue(HKEY_LOCAL_MACHINE, key, "PATH", "/opt/info/msinfo"));
    EXPECT_TRUE(GetKeyValue(HKEY_LOCAL_MACHINE, key, "PATH", value));
    EXPECT_EQ(value, "/opt/info/msinfo");
    EXPECT_FALSE(GetKeyValue(HKEY_CURRENT_USER, key, "PATH", value)) << "another root";
    // The parent key holds no value of that name: a value belongs to its own key only, not to the
    // key's ancestors.
    EXPECT_FALSE(GetKeyValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Shared Tools", "PATH", value));
    EXPECT_FALSE(GetKeyValue(HKEY_LOCAL_MACHINE, key, "MSINFO", value));
    // 0x1234 matches no root, so ValueKey gives an empty key and the read fails before the file is
    // looked at.
    EXPECT_FALSE(GetKeyValue(0x1234, key, "PATH", value)) << "not a root";
}

TEST_F(RegistryValuesTest, AValueMustFitTheBufferWithItsTerminator)
{
    // Writing has no length limit; only the read checks it. 1023 characters plus the terminator
    // make 1024 bytes, which fits. 1024 plus one makes 1025, which does not.
    ASSERT_TRUE(SetKeyValue(HKEY_LOCAL_MACHINE, "K", "fits", QString(1023, 'a')));
    ASSERT_TRUE(SetKeyValue(HKEY_LOCAL_MACHINE, "K", "long", QString(1024, 'a')));
    QString value;
    EXPECT_TRUE(GetKeyValue(HKEY_LOCAL_MACHINE, "K", "fits", value));
    EXPECT_EQ(value.size(), 1023);
    EXPECT_FALSE(GetKeyValue(HKEY_LOCAL_MACHINE, "K", "long", value));
    EXPECT_TRUE(value.isEmpty());
}

TEST_F(RegistryValuesTest, APipeInTheRegistrysPlaceIsNeitherReadNorReplaced)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath("sub"));
    const QByteArray pipe = dir.filePath("sub/components.ini").toLocal8Bit();
    // A fifo at the registry path fails the isFile check on reading, and writing refuses it too.
    // lstat then shows the path is still a fifo, not a newly written file.
    ASSERT_EQ(::mkfifo(pipe.constData(), 0644), 0);
    QString value;
    EXPECT_FALSE(GetKeyValue(HKEY_LOCAL_MACHINE, "K", "V", value));
    EXPECT_FALSE(SetKeyValue(HKEY_LOCAL_MACHINE, "K", "V", "x"));
    struct stat status = {};
    ASSERT_EQ(::lstat(pipe.constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}
