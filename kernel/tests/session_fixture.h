/*
 * Gives each test a freshly initialised global session, keeps its raw record in s, and reaches the
 * Session wrapper through Wrapper(). Text copies strings with the kernel's own cloning, and
 * LinkAtHead pushes a record onto a singly linked list. ScratchFolder makes a temporary folder
 * that is removed with all its contents when the object is destroyed.
 */
#pragma once
// A fresh current session and a scratch folder for the tests of sessions, locks and the
// opening functions.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "nuvcore/global_session.h"
#include "nuvcore/model.h"
#include "nuvcore/utils.h"
#include "platform/text_mode.h"

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "nuvsess-XXXXXX").string();
        // mkdtemp fills in the six X's in place, so pattern itself then holds the new folder's
        // name; if mkdtemp fails, path_ is left empty.
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~ScratchFolder() {
        std::error_code ignored;
        // Uses the error_code overload so that a failed removal cannot throw out of the
        // destructor.
        std::filesystem::remove_all(path_, ignored);
    }
    // Copying is deleted because two copies would each try to remove the same folder.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The folder with a final '/'.
    std::string Path() const { return path_ + "/"; }
    std::string File(const std::string& name) const { return Path() + name; }
    std::string Write(const std::string& name, const std::string& bytes) const {
        // Creates any intermediate folders first, so a name such as "sys/a.xml" can be written
        // directly.
        std::filesystem::create_directories(std::filesystem::path(File(name)).parent_path());
        platform::WriteBinaryFile(File(name), bytes);
        return File(name);
    }
    static std::string Read(const std::string& path) {
        std::string bytes;
        platform::ReadBinaryFile(path, bytes);
        return bytes;
    }

private:
    std::string path_;
};

class CurrentSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        NUVKernel::GlobalSession::Initialise(nullptr, true);
        s = NUVKernel::GlobalSession::Instance()->GetGlobalSession();
    }
    static NUVKernel::Session* Wrapper() {
        return NUVKernel::GlobalSession::Instance()->GetSessionWrapper();
    }
    static char* Text(const std::string& text) { return NUVKernel::Utils::CloneString(text); }
    template <typename T>
    static void LinkAtHead(T*& head, T* node) {
        // The node's old next is overwritten, so the node must not already be linked in another
        // list.
        node->next = head;
        head = node;
    }

    // The session record behind the wrapper; SetUp sets it before every test.
    session* s = nullptr;
};
