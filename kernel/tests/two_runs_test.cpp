// Two program runs on one project, as two sessions of one process: the lock file is only
// advisory, so both may add documents and write the store.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "nuvcore/nuvcore.h"
#include "nuvcore/store_keeping.h"
#include "platform/file_system.h"
#include "session_fixture.h"

namespace {

class TwoRunsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy(NUV_DEMO_DIR, folder.File("demo"),
                              std::filesystem::copy_options::recursive);
        NUVKernel::TakeKeptStores();
        first = Open(true);
        second = Open(false);
        ASSERT_TRUE(first && second && first != second);
    }

    // A session of its own on the project; the one current before is let go, not deleted.
    session* Open(bool deleteOld) const {
        return nuvSetFile(folder.File("demo/template\\_7.xml").c_str(), Store().c_str(), false,
                          deleteOld, nullptr);
    }
    std::string Store() const { return folder.File("demo/sys\\12.xml"); }
    std::string StoreBytes() const { return ScratchFolder::Read(Store()); }

    // A new document of s, with its stored file, as an addition leaves it.
    static document* Add(session* s, const std::string& bytes) {
        nuvSetSession(s, false);
        document* doc = nuvInsertDocument(nuvGetDocumentType(0));
        platform::WriteBinaryFile(nuvGetDocumentPath(doc), bytes);
        return doc;
    }
    static int Write(session* s) {
        nuvSetSession(s, false);
        return nuvWriteFile(0, nullptr, false);
    }

    ScratchFolder folder;
    session* first = nullptr;
    session* second = nullptr;
};

TEST_F(TwoRunsTest, ANumberWhoseStoredFileIsThereIsTaken) {
    document* a = Add(first, "van de eerste");
    document* b = Add(second, "van de tweede");
    EXPECT_EQ(std::stoi(b->number), std::stoi(a->number) + 1);
    nuvSetSession(first, false);
    EXPECT_EQ(ScratchFolder::Read(nuvGetDocumentPath(a)), "van de eerste");
    document* c = Add(first, "weer van de eerste");
    EXPECT_EQ(std::stoi(c->number), std::stoi(b->number) + 1) << "the counter went past it";
}

// Each write that finds the store another run wrote since the session read or last wrote it
// keeps that store beside it first.
TEST_F(TwoRunsTest, AStoreWrittenByAnotherRunIsKeptBesideIt) {
    Add(first, "eerste");
    ASSERT_EQ(Write(first), 0);
    EXPECT_TRUE(NUVKernel::TakeKeptStores().empty()) << "the store was as the first one read it";
    const std::string firstStore = StoreBytes();

    Add(second, "tweede");
    ASSERT_EQ(Write(second), 0);
    std::vector<NUVKernel::KeptStore> kept = NUVKernel::TakeKeptStores();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].store, Store());
    EXPECT_NE(kept[0].kept.find("sys\\12.ander-programma-"), std::string::npos) << kept[0].kept;
    EXPECT_EQ(kept[0].kept.substr(kept[0].kept.size() - 4), ".xml");
    EXPECT_TRUE(kept[0].written);
    EXPECT_EQ(ScratchFolder::Read(kept[0].kept), firstStore);
    const std::string secondStore = StoreBytes();
    EXPECT_NE(secondStore, firstStore);

    ASSERT_EQ(Write(second), 0);
    EXPECT_TRUE(NUVKernel::TakeKeptStores().empty()) << "its own write is no other run's";

    ASSERT_EQ(Write(first), 0);
    std::vector<NUVKernel::KeptStore> keptAgain = NUVKernel::TakeKeptStores();
    ASSERT_EQ(keptAgain.size(), 1u);
    EXPECT_NE(keptAgain[0].kept, kept[0].kept);
    EXPECT_EQ(ScratchFolder::Read(keptAgain[0].kept), secondStore);
    EXPECT_EQ(ScratchFolder::Read(kept[0].kept), firstStore);
}

}  // namespace
