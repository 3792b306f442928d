// The numbers a store file lists, read from its bytes: what a copy of the store still lists
// decides whether a stored file may be emptied, so a file that may list more says so.
#include "nuvcore/store_numbers.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/text_mode.h"

namespace {

std::string Document(const std::string& id) {
    return "\t<Brief id=\"UID_1\">\n\t\t<id>" + id +
           "</id>\n\t\t<path>doc\\00\\00\\00\\</path>\n\t</Brief>\n";
}

class StoreNumbersTest : public ::testing::Test {
protected:
    void SetUp() override {
        file = (std::filesystem::temp_directory_path() /
                ("nuv_store_numbers_" + std::to_string(::getpid()) + ".xml"))
                   .string();
    }
    void TearDown() override { std::filesystem::remove(file); }
    std::optional<std::set<std::string>> Listed(const std::string& text,
                                                const std::set<std::string>& numbers) {
        EXPECT_TRUE(platform::WriteBinaryFile(file, text));
        return NUVKernel::NumbersListedIn(file, numbers);
    }

    std::string file;
};

const std::string kHead = "<?xml version=\"1.0\"?>\n<nuvXML_MessageSchema xmlns=\"x\">\n";
const std::string kEnd = "</nuvXML_MessageSchema>";

TEST_F(StoreNumbersTest, TellsWhichOfTheNumbersTheDocumentsHave) {
    const std::string store = kHead + Document("00000001") + Document(" 00000003\r\n") +
                              "\t<Folder id=\"UID_2\"><name>00000002</name></Folder>\n" + kEnd +
                              "\r\n";
    EXPECT_EQ(Listed(store, {"00000001", "00000002", "00000003"}),
              (std::set<std::string>{"00000001", "00000003"}));
    EXPECT_EQ(Listed(store, {}), std::set<std::string>{});
}

// Blocks of a megabyte are read one after the other: an id cut by a block's end counts.
TEST_F(StoreNumbersTest, AnIdAcrossTheEndOfABlockCounts) {
    for (std::size_t shift : {0u, 1u, 3u, 5u, 9u, 14u, 20u}) {
        SCOPED_TRACE(shift);
        std::string padding = kHead;
        const std::string id = Document("00000007");
        const std::size_t at = id.find("<id>");
        padding += std::string((1u << 20) - padding.size() - at - shift, ' ');
        EXPECT_EQ(Listed(padding + id + kEnd, {"00000007"}), std::set<std::string>{"00000007"});
    }
}

// A file cut short, or no store at all, may list anything: no answer.
TEST_F(StoreNumbersTest, AFileThatIsNoWholeStoreGivesNoAnswer) {
    const std::string whole = kHead + Document("00000001") + kEnd;
    EXPECT_EQ(Listed(whole.substr(0, whole.size() / 2), {"00000001"}), std::nullopt);
    EXPECT_EQ(Listed(whole.substr(0, whole.size() - 2), {"00000001"}), std::nullopt);
    EXPECT_EQ(NUVKernel::NumbersListedIn(file + ".missing", {"00000001"}), std::nullopt);
}

}  // namespace
