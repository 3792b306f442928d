#pragma once
// The files of a project folder, named relative to it in the model's backslash form.
#include <string>

// The systematics, and the two schema files beside it.
inline constexpr char kSystematicsFile[] = "template\\_7.xml";
inline constexpr char kTemplateFolder[] = "template\\";
// The template folder's three files, in the order the project open checks them.
inline constexpr const char* kTemplateFiles[] = {"_3.xsd", "_7.xml", "10.xsd"};

// The store, and its session backup: the store's name followed by this suffix.
inline constexpr char kStoreFile[] = "sys\\12.xml";
inline constexpr char kSessionBackupSuffix[] = "~";
// The copy the kernel writes beside the store with every write.
inline constexpr char kStoreWriteCopyFile[] = "sys\\12.cpy";
// The lock file and the writers' record beside the store: the store's name followed by these.
inline constexpr char kLockFileSuffix[] = ".lock";
inline constexpr char kStoreWritersSuffix[] = ".schrijvers";

// The project folder of the store at storePath, which names it as the project's kStoreFile.
inline std::string ProjectFolderOfStore(const std::string& storePath) {
    constexpr std::size_t kStoreFileLength = sizeof kStoreFile - 1;
    return storePath.size() >= kStoreFileLength
               ? storePath.substr(0, storePath.size() - kStoreFileLength)
               : std::string();
}

// The read copy of the store at storePath: the store as the project open last read it, its name
// with "rcp" in place of "xml".
inline std::string StoreReadCopyOf(const std::string& storePath) {
    return storePath.substr(0, storePath.size() - 3) + "rcp";
}
// Its write copy (kStoreWriteCopyFile), with "cpy" in place of "xml".
inline std::string StoreWriteCopyOf(const std::string& storePath) {
    return storePath.substr(0, storePath.size() - 3) + "cpy";
}

// The folder of the doc folder in which every file written into doc (stored files, the
// conversions log) is made before it is renamed into place.
inline constexpr char kDocTemporaries[] = ".temp";

// The doc folder that holds path (a stored file's or the conversions record's): path cut after
// its last "doc"; "" when it holds none.
inline std::string DocFolderOf(const std::string& path) {
    const std::size_t doc = path.rfind("doc");
    return doc == std::string::npos ? std::string() : path.substr(0, doc + 3);
}
