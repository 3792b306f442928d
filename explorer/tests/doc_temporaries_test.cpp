// The new files of writes into the doc folder: made in its one temporaries folder, and removed
// by the next open once what a killed process left is stale.
#include <QDir>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "explorer_fixture.h"
#include "operations/opening/project_open.h"
#include "operations/store_copy.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/text_mode.h"

namespace {

constexpr const char* kStored = "doc\\00\\00\\00\\00000001.nuv";

class DocTemporariesTest : public ExplorerTest {
protected:
    // The files of a folder of the project, hidden ones included.
    QStringList FilesIn(const std::string& folder) const {
        return QDir(QString::fromStdString(Path(folder))).entryList(QDir::Files | QDir::Hidden);
    }
};

// A progress that notes, at the copy's first bytes, where the new file lies; a process killed
// then leaves it there.
class CopyWatch final : public IDualProgressCallBack {
public:
    explicit CopyWatch(std::function<void()> watch) : m_watch(std::move(watch)) {}
    void SetTitle(const char*) override {}
    void SetText(const char*) override {}
    void SetStepFormat(const char*, int, int) override {}
    void Step() override {}
    void Progress(std::uint64_t) override {
        if (m_watch) std::exchange(m_watch, nullptr)();
    }
    void SetTotalFormat(const char*, int, int) override {}
    void StepTotal() override {}
    void Pump() override {}
    void SetSize(std::uint64_t) override {}
    void Show() override {}
    void Cancel() override {}
    bool IsCancelled() override { return false; }

private:
    std::function<void()> m_watch;
};

TEST_F(DocTemporariesTest, ACopyIntoTheStoreIsMadeInTheTemporariesFolder) {
    Write("bron", std::string(1 << 18, 'b'));
    QStringList temporaries;
    QStringList besideTheTarget;
    CopyWatch progress([&] {
        temporaries = FilesIn("doc/.temp");
        besideTheTarget = FilesIn("doc/00/00/00");
    });
    ASSERT_TRUE(CopyFileIntoStore(Path("bron"), kStored, progress));

    ASSERT_EQ(temporaries.size(), 1);
    EXPECT_TRUE(temporaries[0].startsWith(".00000001.nuv.")) << temporaries[0].toStdString();
    EXPECT_TRUE(besideTheTarget.isEmpty());
    EXPECT_EQ(Read(kStored), std::string(1 << 18, 'b'));
    EXPECT_TRUE(FilesIn("doc/.temp").isEmpty());  // renamed into place
}

// What killed writes left in the temporaries folder goes at the next open once it is older
// than a write that may still run; other files stay.
TEST_F(DocTemporariesTest, TheOpenRemovesStaleTemporariesOnly) {
    WriteProject();
    const platform::FileTime now = platform::SystemTimeAsFileTime();
    const platform::FileTime minute = platform::kFileTimeTicksPerMinute;
    struct Case {
        const char* name;
        platform::FileTime age;
        bool stays;
    };
    const Case cases[] = {
        {"doc/.temp/.00000001.nuv.Ab3dE9", 31 * minute, false},
        {"doc/.temp/.conversions.xml.x1Y2z3", 31 * minute, false},
        {"doc/.temp/.00000002.nuv.zzzzzz", 29 * minute, true},  // a copy that may still run
        {"doc/.temp/notities.txt", 31 * minute, true},
        {"doc/00/00/00/00000003.nuv", 31 * minute, true},
    };
    platform::CreateDirectories(Path("doc/.temp"));
    platform::CreateDirectories(Path("doc/00/00/00"));
    for (const Case& c : cases) {
        Write(c.name, "half");
        ASSERT_TRUE(platform::SetFileTimes(Path(c.name), 0, now - c.age));
    }
    DummyDualCallback progress;
    ASSERT_TRUE(::OpenProject(WorkingDirectoryLocation(), progress));
    for (const Case& c : cases) EXPECT_EQ(Exists(c.name), c.stays) << c.name;
}

}  // namespace
