#pragma once
// A copy of the demo project in a scratch folder, opened through nuvSetFile as the explorer
// opens it, with the counts of what the open read.
#include <filesystem>
#include <string>

#include "nuvcore/nuvcore.h"
#include "platform/text_mode.h"
#include "session_fixture.h"

struct ProjectCounts {
    int documents = 0;
    int folders = 0;
};

template <typename T>
int Count(T* head) {
    int n = 0;
    for (; head; head = head->next) ++n;
    return n;
}

class DemoCopy {
public:
    DemoCopy() {
        std::filesystem::copy(NUV_DEMO_DIR, folder_.File("demo"),
                              std::filesystem::copy_options::recursive);
    }
    std::string Root() const { return folder_.File("demo"); }
    std::string SystematicsFile() const { return Root() + "/template/_7.xml"; }
    std::string StoreFile() const { return Root() + "/sys/12.xml"; }
    // The explorer's spellings of the two paths.
    std::string StorePath() const { return Root() + "/sys\\12.xml"; }
    std::string SystematicsPath() const { return Root() + "/template\\_7.xml"; }

    ProjectCounts Open() const {
        session* s =
            nuvSetFile(SystematicsPath().c_str(), StorePath().c_str(), false, true, nullptr);
        return s ? ProjectCounts{Count(s->documents), Count(s->baseIndices) + Count(s->subIndices)}
                 : ProjectCounts{};
    }
    std::string Read(const std::string& path) const { return ScratchFolder::Read(path); }
    void Write(const std::string& path, const std::string& bytes) const {
        platform::WriteBinaryFile(path, bytes);
    }

private:
    ScratchFolder folder_;
};
