// Schema7File: reading the systematics file and the store file into the current session.
#include "nuvcore/schema7_file.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "current_session.h"
#include "nuvcore/model.h"
#include "nuvcore/utils.h"
#include "platform/file_system.h"
#include "platform/replacement_file.h"
#include "resolution.h"
#include "session_backup.h"
#include "store_files.h"
#include "store_guard.h"
#include "store_reader.h"
#include "store_stamp.h"
#include "stream_checksum.h"
#include "systematics_reader.h"
#include "xml_reader.h"

namespace NUVKernel {
namespace {

// Reads elements until one returns null and calls the callback after every call but the
// first: n times for n elements.
template <typename ReadOne>
void ReadElements(ReadOne readOne, ISimpleCallBack* callback) {
    if (readOne() == nullptr) return;
    for (;;) {
        bool more = readOne() != nullptr;
        if (callback) callback->CallBack();
        if (!more) return;
    }
}

void CloseReader(session* s) {
    if (s->reader) std::fclose(s->reader);
    s->reader = nullptr;
}

// Empties the six type lists; the records stay allocated.
void DropTypes(session* s) {
    s->baseIndexTypes = nullptr;
    s->complexElementTypes = nullptr;
    s->documentTypes = nullptr;
    s->simpleElementTypes = nullptr;
    s->subIndexTypes = nullptr;
    s->userDefinedTypes = nullptr;
}

// How much of a project file was read.
enum class FileRead {
    NoRoot,  // the first element is not a root: nothing was read
    Part,    // cut short, or an element of it was passed over unread
    Whole,   // read to the root's end tag, every element placed
};

FileRead ReadResult(detail::SystematicsReader& head, detail::XmlReader& reader) {
    return head.AtRootEndTag() && !reader.Incomplete() ? FileRead::Whole : FileRead::Part;
}

FileRead ReadSystematics(session* s, detail::XmlReader& reader, ISimpleCallBack* callback) {
    detail::SystematicsReader systematics(reader);
    reader.skipToTagEnd();
    FileRead read = FileRead::NoRoot;
    if (systematics.readSystematicsElement() == nullptr && systematics.RootRead()) {
        ReadElements([&] { return systematics.readSystematicsElement(); }, callback);
        read = ReadResult(systematics, reader);
        detail::resolveTypeReferences(s);
    }
    CloseReader(s);
    return read;
}

FileRead ReadStore(session* s, detail::XmlReader& reader, ISimpleCallBack* callback) {
    for (auto& slot : s->projectInfo) std::memset(slot, 0, sizeof slot);
    s->baseIndices = nullptr;
    s->elementInstances = nullptr;
    s->documents = nullptr;
    s->subIndices = nullptr;
    reader.skipToTagEnd();
    detail::SystematicsReader head(reader);
    FileRead read = FileRead::NoRoot;
    if (head.readSystematicsElement() == nullptr && head.RootRead()) {
        detail::StoreReader store(reader);
        detail::StoreMatch matched;
        ReadElements([&] { return store.readStoreElement(matched); }, callback);
        read = ReadResult(head, reader);
        // The id and document counters were raised while the records were read.
        store.resolveReferences();
    }
    if (read == FileRead::Whole) reader.ChecksumRestOfInput();
    CloseReader(s);
    return read;
}

}  // namespace

Schema7File::Schema7File() : valid(true), backup(true) {}

Schema7File::Schema7File(const std::string& name, bool backup, ISimpleCallBack* callback)
    : fileName(name), valid(false), backup(backup) {
    ReadFile(callback);
}

Schema7File::Schema7File(const Schema7File& other) = default;
Schema7File& Schema7File::operator=(const Schema7File& other) = default;
Schema7File::~Schema7File() = default;

const std::string& Schema7File::FileName() const { return fileName; }
bool Schema7File::IsValid() const { return valid; }

bool Schema7File::ReadFile(ISimpleCallBack* callback) {
    return ReadFile(fileName, backup, callback);
}

bool Schema7File::ReadFile(const std::string& name, bool backup, ISimpleCallBack* callback) {
    session* s = detail::CurrentSession();
    if (s == nullptr) return false;
    DropTypes(s);
    const std::string storePath(s->storePath, strnlen(s->storePath, sizeof s->storePath));
    // Until both files have been read whole, the store must not be replaced: the model lacks
    // what the file holds. A store that is missing while its session backup is there counts
    // too, since the backup is then the last whole copy of it.
    const bool guarded = detail::StoreOrBackupExists(storePath);
    auto protectFor = [&](const std::string& unread) {
        detail::SetStoreProtected(s, guarded ? unread : std::string());
    };
    protectFor(name);
    if (!Utils::SafeOpen(&s->reader, name, "r")) return valid;
    auto reader = std::make_unique<detail::XmlReader>(s);
    // A systematics file that does not begin with a root element is not taken, and the store
    // is not read.
    const FileRead systematics = ReadSystematics(s, *reader, callback);
    if (systematics == FileRead::NoRoot) {
        DropTypes(s);
        return false;
    }
    if (systematics == FileRead::Whole) protectFor(storePath);
    if (!Utils::SafeOpen(&s->reader, storePath, "r")) {
        detail::NoteStoreSeen(s, detail::StampOf(storePath));
        return false;
    }
    // The file read, as it was opened: the read copy is made of its bytes, even when another
    // run has put another file under the store's name since.
    if (backup) detail::NoteStoreReadWithCopy(storePath, std::nullopt);
    const platform::HeldFile read(s->reader);
    const std::optional<platform::FileInfo> readFacts = read.Facts();
    detail::StoreStamp seen = detail::StampOfFacts(readFacts);
    detail::NoteStoreSeen(s, seen);
    reader->Restart();
    // Where the file's times cannot tell a change made later, its bytes will.
    detail::StreamChecksum checksum;
    reader->ChecksumInput(&checksum);
    // What was read of a file not read whole stays in the model for viewing.
    if (ReadStore(s, *reader, callback) != FileRead::Whole || systematics != FileRead::Whole) {
        return false;
    }
    seen.checksum = checksum.Value();
    detail::NoteStoreSeen(s, seen);
    protectFor(std::string());
    // A read copy that cannot be made is no failure of the read.
    if (backup && readFacts && read.CopyReplacing(detail::StoreCopyName(storePath, "rcp"))) {
        detail::NoteStoreReadWithCopy(storePath, *readFacts);
    }
    s->loaded = true;
    valid = true;
    return true;
}

}  // namespace NUVKernel
