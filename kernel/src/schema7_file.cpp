// Schema7File: reading the systematics file and the store file into the current session.
#include "nuvcore/schema7_file.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "current_session.h"
#include "nuvcore/model.h"
#include "nuvcore/utils.h"
#include "platform/file_system.h"
#include "resolution.h"
#include "store_guard.h"
#include "store_reader.h"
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

// The text after the last '.' becomes "rcp"; without a '.', "rcp" follows the first
// character.
std::string ReadCopyName(const std::string& path) {
    std::size_t dot = path.rfind('.');
    std::size_t keep = dot == std::string::npos ? 1 : dot + 1;
    return path.substr(0, keep) + "rcp";
}

void MakeReadCopy(const std::string& storePath) {
    std::FILE* from = nullptr;
    std::FILE* to = nullptr;
    if (!Utils::SafeOpen(&from, storePath, "rb")) return;
    if (Utils::SafeOpen(&to, ReadCopyName(storePath), "wb")) {
        char buffer[1 << 16];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, from)) > 0) {
            if (std::fwrite(buffer, 1, n, to) != n) break;
        }
        std::fclose(to);
    }
    std::fclose(from);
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

bool ReadSystematics(session* s, detail::XmlReader& reader, ISimpleCallBack* callback) {
    detail::SystematicsReader systematics(reader);
    reader.skipToTagEnd();
    bool root = systematics.readSystematicsElement() == nullptr && systematics.RootRead();
    if (root) {
        ReadElements([&] { return systematics.readSystematicsElement(); }, callback);
        detail::resolveTypeReferences(s);
    }
    CloseReader(s);
    return root;
}

bool ReadStore(session* s, detail::XmlReader& reader, ISimpleCallBack* callback) {
    for (auto& slot : s->projectInfo) std::memset(slot, 0, sizeof slot);
    s->baseIndices = nullptr;
    s->elementInstances = nullptr;
    s->documents = nullptr;
    s->subIndices = nullptr;
    reader.skipToTagEnd();
    detail::SystematicsReader head(reader);
    bool root = head.readSystematicsElement() == nullptr && head.RootRead();
    bool complete = false;
    if (root) {
        detail::StoreReader store(reader);
        detail::StoreMatch matched;
        ReadElements([&] { return store.readStoreElement(matched); }, callback);
        complete = store.StoppedAtEndTag();
        detail::resolveDataReferences(s);
        detail::recoverUidCounter(s);
        detail::recoverDocumentCounter(s);
    }
    CloseReader(s);
    return root && complete;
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
    // Until the store has been read whole, a store file that exists must not be replaced.
    detail::SetStoreProtected(s, platform::FileExists(storePath));
    if (!Utils::SafeOpen(&s->reader, name, "r")) return valid;
    auto reader = std::make_unique<detail::XmlReader>(s);
    // A systematics file that does not begin with a root element is not taken, and the store
    // is not read.
    if (!ReadSystematics(s, *reader, callback)) {
        DropTypes(s);
        return false;
    }
    if (!Utils::SafeOpen(&s->reader, storePath, "r")) return false;
    reader->Restart();
    // A store without its root element or cut off before the root's end tag does not count as
    // read; what was read stays in the model for viewing.
    if (!ReadStore(s, *reader, callback)) return false;
    detail::SetStoreProtected(s, false);
    if (backup) MakeReadCopy(storePath);
    s->loaded = true;
    valid = true;
    return true;
}

}  // namespace NUVKernel
