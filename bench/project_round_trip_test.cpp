// A store read with nuvSetFile and written back with nuvWriteFile is the file it was, byte for
// byte: the checked-in demo project and a generated one (folder trees, versions, two element
// instances per document, every text the benchmarks read). A generated project has the demo's
// template files.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "nuvcore/nuvcore.h"
#include "platform/file_system.h"
#include "platform/text_mode.h"
#include "project_generator.h"

namespace {

// Equal bytes, or where they first differ with a little of each side.
::testing::AssertionResult SameBytes(const std::string& written, const std::string& original) {
    if (written == original) return ::testing::AssertionSuccess();
    std::size_t at = 0;
    while (at < written.size() && at < original.size() && written[at] == original[at]) ++at;
    return ::testing::AssertionFailure()
           << "sizes " << written.size() << " and " << original.size() << ", first difference at "
           << at << ": written \"" << written.substr(at, 60) << "\", original \""
           << original.substr(at, 60) << "\"";
}

class ProjectRoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "nuvround-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern + "/";
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Reads the project and writes its store into the scratch folder; the bytes written.
    std::string ReadAndWriteBack(const std::string& systematics, const std::string& store,
                                 int documents) {
        EXPECT_NE(nuvSetFile(systematics.c_str(), store.c_str(), false, true, nullptr), nullptr);
        EXPECT_EQ(nuvGetNoDocuments(), documents);
        const std::string written = folder_ + "written.xml";
        EXPECT_EQ(nuvWriteFile(0, written.c_str(), false), 0);
        return Read(written);
    }
    static std::string Read(const std::string& path) {
        std::string bytes;
        platform::ReadBinaryFile(path, bytes);
        return bytes;
    }

    std::string folder_;
};

TEST_F(ProjectRoundTrip, DemoProject) {
    const std::string root = NUV_DEMO_DIR;
    const std::string store = root + "/sys/12.xml";
    const std::string original = Read(store);
    ASSERT_FALSE(original.empty());
    EXPECT_TRUE(SameBytes(ReadAndWriteBack(root + "/template/_7.xml", store, 12), original));
}

TEST_F(ProjectRoundTrip, GeneratedProject) {
    nuvbench::ProjectShape shape;
    shape.documents = 3000;
    shape.baseFolders = 240;
    shape.subFolders = 60;
    const nuvbench::GeneratedProject project =
        nuvbench::GenerateProject(folder_ + "project/", shape);
    const std::string original = Read(project.storePath);
    ASSERT_EQ(static_cast<long long>(original.size()), project.storeBytes);
    EXPECT_TRUE(SameBytes(
        ReadAndWriteBack(project.systematicsPath, project.storePath, shape.documents), original));
}

// An administrator's open asks for every template file the demo has.
TEST_F(ProjectRoundTrip, GeneratedProjectHasTheDemosTemplateFiles) {
    nuvbench::ProjectShape shape;
    shape.documents = 10;
    shape.baseFolders = 2;
    shape.subFolders = 2;
    const nuvbench::GeneratedProject project = nuvbench::GenerateProject(folder_ + "p/", shape);
    const std::filesystem::path demo = std::filesystem::path(NUV_DEMO_DIR) / "template";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(demo)) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        ++files;
        const std::string generated = project.folder + "template/" + name;
        ASSERT_TRUE(platform::FileExists(generated));
        if (entry.path().extension() == ".xsd") {
            EXPECT_EQ(Read(generated), Read(entry.path().string()));
        }
    }
    EXPECT_NE(files, 0);  // the demo's folder was read
}

}  // namespace
