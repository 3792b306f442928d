#pragma once
// A project for the tests of saving copies and of the export, made through the kernel: the
// systematics of the pane tests (sub-index types "Index0" and "Index1"; document type 0 with the
// group "Kenmerk", type 1 with "Kenmerk" and "Adres"), folders and documents added by the
// tests, each document with a stored file of its own bytes.
#include <string>

#include "explorer_fixture.h"
#include "nuvcore/nuvcore.h"
#include "operations/project/project_state.h"
#include "platform/native_file.h"
#include "platform/path.h"
#include "platform/text_mode.h"
#include "project_files.h"

class SavingTest : public ExplorerTest {
protected:
    void SetUp() override {
        ExplorerTest::SetUp();
        WriteEmptyProject();
        Write("template\\_3.xsd", "schema 3");
        Write("template\\10.xsd", "schema 10");
        ReadProject();
        saveInfoPath = Path("saveinfo.xml");
    }

    // The project read anew, as the project open reads it.
    void ReadProject() {
        nuvSetFile(Path("template\\_7.xml").c_str(), Path("sys\\12.xml").c_str(), false, true, nullptr);
    }

    base_index* Folder(const char* name, base_index* parent = nullptr) {
        return nuvInsertBaseIndex(name, parent);
    }
    sub_index* SubFolder(const char* name, int type, sub_index* parent = nullptr) {
        return nuvInsertSubIndex(name, parent, nuvGetSubIndexType(type));
    }

    // A document of type in folder whose stored file holds bytes (none written when bytes is
    // null); its unique id is "ID-" and the name.
    document* Doc(const char* name, const char* extension, base_index* folder,
                  const char* bytes = "inhoud", int type = 0) {
        document* d = nuvInsertDocument(nuvGetDocumentType(type));
        nuvSetDocumentBaseIndex(d, folder);
        nuvSetDocumentFileName(d, name);
        nuvSetDocumentFileExtension(d, extension);
        nuvSetDocumentUniqueId(d, (std::string("ID-") + name).c_str());
        if (bytes) {
            nuvSetDocumentFileSize(d, std::to_string(std::string(bytes).size()).c_str());
            const std::string stored = nuvGetDocumentPath(d);
            platform::CreateDirectories(platform::FolderOf(stored));
            platform::WriteBinaryFile(stored, bytes);
        }
        return d;
    }

    // A file named by a path in the system's own form.
    static std::string ReadNative(const std::string& path) {
        std::string bytes;
        if (std::FILE* file = platform::OpenNativeFile(path, "rb")) {
            char buffer[4096];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, n);
            std::fclose(file);
        }
        return bytes;
    }
    static void WriteNative(const std::string& path, const std::string& bytes) {
        std::FILE* file = platform::OpenNativeFile(path, "wb");
        ASSERT_TRUE(file) << path;
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
};
