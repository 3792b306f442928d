#include "store_writer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "current_session.h"
#include "document_filter.h"
#include "nuvcore/nuv_store_writer.h"
#include "nuvcore/utils.h"
#include "own_store_write.h"
#include "platform/failure.h"
#include "platform/file_system.h"
#include "platform/native_file.h"
#include "platform/path.h"
#include "platform/replacement_file.h"
#include "platform/write_behind.h"
#include "store_files.h"
#include "store_guard.h"
#include "store_stamp.h"
#include "store_writers.h"
#include "stream_checksum.h"
#include "text_pool.h"

namespace NUVKernel::detail {

char* sanitizeText(const char* text) {
    std::string_view in = text ? text : "";
    char* copy = PoolAllocate(in.size() + 1);
    std::transform(in.begin(), in.end(), copy, SanitizedChar);
    return copy;
}

namespace {

constexpr std::string_view kStoreNamespace = "http://www.nuvverkenner.nl/schemas/20061016";
constexpr std::string_view kSchemaInstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";
constexpr std::string_view kSchemaLocation = "..\\template\\10.xsd";
constexpr std::string_view kRootName = "nuvXML_MessageSchema";
// The store is a text-mode file: every line ends in CR LF.
constexpr std::string_view kLineEnd = "\r\n";

// Long walks of the model before or between writes tell the progress after this many nodes, so
// that it can be shown as they last.
constexpr std::size_t kNodesPerTell = 1 << 16;

// Writes all of data to the file descriptor fd; false on a failed write, with errno telling
// why.
bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = EIO;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Buffered output to the open store file and, when there is one, to its write copy: the same
// bytes go to both, in large writes, put on the disk as they are written and told to progress
// after each write. Remembers whether every write to each succeeded; a copy that fails is
// dropped and the store goes on.
// The bytes of a store on their way into its file and its copy (none when null); without a
// file only their checksum is taken.
class StoreOutput {
   public:
       StoreOutput(std::FILE* file, std::FILE* copy, IWriteCallBack* progress)
           : file_(file),
             copy_(copy),
             progress_(progress),
             buffer_(new char[kCapacity]),
             fileBehind_(file ? fileno(file) : -1, [this] { Tell(); }),
             copyBehind_(copy ? fileno(copy) : -1, [this] { Tell(); }) {}
       StoreOutput(const StoreOutput&) = delete;
       StoreOutput& operator=(const StoreOutput&) = delete;
       ~StoreOutput() {
           if (file_) std::fclose(file_);
           if (copy_) std::fclose(copy_);
    }

    void Put(std::string_view text) { std::memcpy(Room(text.size()), text.data(), text.size()); }
    void Put(char c) { *Room(1) = c; }
    // n tab characters.
    void PutTabs(int n) {
        if (n > 0) std::memset(Room(static_cast<std::size_t>(n)), '\t', static_cast<std::size_t>(n));
    }
    // A model text as it stands; NULL writes nothing.
    void PutText(const char* text) {
        if (text) Put(std::string_view(text));
    }
    // A model text with '<' and '>' written as '-'.
    void PutSanitized(const char* text) {
        if (!text) return;
        const std::size_t size = std::strlen(text);
        char* out = Room(size);
        for (std::size_t i = 0; i < size; ++i) out[i] = SanitizedChar(text[i]);
    }
    // An id with its first letter lower-cased when it is 'A' to 'Z'.
    void PutLowerFirst(const char* id) {
        if (!id || !*id) return;
        char first = id[0];
        if (first >= 'A' && first <= 'Z') first = static_cast<char>(first - 'A' + 'a');
        Put(first);
        PutText(id + 1);
    }

    // Writes what is buffered and closes the store; true when nothing failed. The copy, when
    // it was written whole, is closed with the store's last-write time; CopyClosed tells.
    bool Close() {
        Flush();
        // What is not on the disk yet goes there in steps, each told, so that the syncs of the
        // commit have little left to do.
        if (file_ && ok_) fileBehind_.Drain();
        if (copy_) copyBehind_.Drain();
        bool ok = ok_;
        if (copy_ && file_) {
            struct stat written {};
            bool copied = ::fstat(fileno(file_), &written) == 0;
            if (copied) {
                const struct timespec times[2] = {written.st_atim, written.st_mtim};
                copied = ::futimens(fileno(copy_), times) == 0;
            }
            copyClosed_ = std::fclose(copy_) == 0 && copied;
            copy_ = nullptr;
        }
        if (file_) ok = (std::fclose(file_) == 0 || platform::Failed()) && ok;
        file_ = nullptr;
        return ok;
    }
    bool CopyClosed() const { return copyClosed_; }
    // The work before the next bytes lasts: progress is told the bytes written so far.
    void Tell() {
        if (progress_) progress_->CallBack(written_);
    }
    // Of every byte written.
    std::uint64_t Checksum() const { return checksum_.Value(); }

private:
    // size bytes of the buffer to write into.
    char* Room(std::size_t size) {
        if (size > capacity_ - used_) MakeRoom(size);
        char* room = buffer_.get() + used_;
        used_ += size;
        return room;
    }
    // Empties the buffer; a text larger than the buffer grows it.
    [[gnu::noinline]] void MakeRoom(std::size_t size) {
        Flush();
        if (size > capacity_) {
            buffer_.reset(new char[size]);
            capacity_ = size;
        }
    }
    void Flush() {
        if (used_ == 0) return;
        if (file_ && ok_ && !WriteAll(fileno(file_), buffer_.get(), used_))
            ok_ = platform::Failed();
        if (copy_ && !WriteAll(fileno(copy_), buffer_.get(), used_)) {
            std::fclose(copy_);
            copy_ = nullptr;
        }
        checksum_.Add(buffer_.get(), used_);
        written_ += used_;
        used_ = 0;
        if (file_) fileBehind_.Written(written_);
        if (copy_) copyBehind_.Written(written_);
        if (progress_) progress_->CallBack(written_);
    }

    // One megabyte: few system calls, and little memory that a write touches for the first
    // time.
    static constexpr std::size_t kCapacity = 1 << 20;
    std::FILE* file_;
    std::FILE* copy_;
    IWriteCallBack* progress_;
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = kCapacity;
    std::size_t used_ = 0;
    std::uint64_t written_ = 0;
    StreamChecksum checksum_;
    platform::WriteBehind fileBehind_;
    platform::WriteBehind copyBehind_;
    bool ok_ = true;
    bool copyClosed_ = false;
};

// The nodes of a list from its tail to its head (creation order), collected into scratch;
// walked (when given) is told after every kNodesPerTell nodes of a long list.
template <typename T>
const std::vector<T*>& FromTail(T* head, std::vector<T*>& scratch,
                                const std::function<void()>& walked = {}) {
    scratch.clear();
    for (T* node = head; node; node = node->next) {
        scratch.push_back(node);
        if (walked && scratch.size() % kNodesPerTell == 0) walked();
    }
    std::reverse(scratch.begin(), scratch.end());
    return scratch;
}

// The id a reference element names: the reference's recorded type, else its target's type.
template <typename Ref>
const char* ReferenceTypeId(const Ref* ref) {
    if (ref->type) return ref->type->id;
    return ref->target->type ? ref->target->type->id : nullptr;
}

// One store write of a session to an open output. Lists are written from the tail, so the
// file keeps creation order; every scratch vector serves one kind of list at a time.
class StoreWriter {
   public:
    StoreWriter(session* s, StoreOutput& out) : s_(s), out_(out) {}

    void Write(bool onlyFiltered) {
        std::size_t reset = 0;
        for (complex_element* e = s_->elementInstances; e; e = e->next) {
            e->writeCount = 0;
            if (++reset % kNodesPerTell == 0) out_.Tell();
        }
        s_->writerDepth = 0;
        writeStoreHeader();
        s_->writerDepth = 1;
        writeStoreDocuments(onlyFiltered);
        writeStoreIndices(s_->baseIndices, baseFolders_);
        writeStoreIndices(s_->subIndices, subFolders_);
        s_->writerDepth = 0;
        writeStoreFooter();
    }

   private:
    void writeStoreIndent() { out_.PutTabs(s_->writerDepth); }

    // The names are the format's own element names, which hold no '<' or '>'.
    void writeTextElement(std::string_view name, const char* text) {
        writeStoreIndent();
        out_.Put('<');
        out_.Put(name);
        if (!text || !*text) {
            out_.Put("/>");
        } else {
            out_.Put('>');
            out_.PutSanitized(text);
            out_.Put("</");
            out_.Put(name);
            out_.Put('>');
        }
        out_.Put(kLineEnd);
    }

    void writeStoreHeader() {
        out_.Put("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
        out_.Put(kLineEnd);
        for (int slot = 0; slot < kProjectInfoCount; ++slot) {
            std::string_view info(s_->projectInfo[slot],
                                  strnlen(s_->projectInfo[slot], kProjectInfoSize));
            if (info.empty()) continue;
            out_.Put("<!--  ProjectInfo ");
            out_.Put(static_cast<char>('0' + slot));
            out_.Put("=\"");
            out_.Put(info);
            out_.Put("\"-->");
            out_.Put(kLineEnd);
        }
        out_.Put('<');
        out_.Put(kRootName);
        out_.Put(" xmlns=\"");
        out_.Put(kStoreNamespace);
        out_.Put("\" xmlns:xsi=\"");
        out_.Put(kSchemaInstanceNamespace);
        out_.Put("\" xsi:schemaLocation=\"");
        out_.Put(kStoreNamespace);
        out_.Put(' ');
        out_.Put(kSchemaLocation);
        out_.Put("\">");
        out_.Put(kLineEnd);
    }

    void writeStoreFooter() { writeEndTag(kRootName.data()); }

    // Indentation, '<' name " id=" the id in double quotes, '>'.
    void writeStartTag(const char* name, const char* id) {
        writeStoreIndent();
        out_.Put('<');
        out_.PutText(name);
        out_.Put(" id=\"");
        out_.PutText(id);
        out_.Put("\">");
        out_.Put(kLineEnd);
    }

    void writeEndTag(const char* name) {
        writeStoreIndent();
        out_.Put("</");
        out_.PutText(name);
        out_.Put('>');
        out_.Put(kLineEnd);
    }

    // Indentation, '<' typeId "Ref idref=" the id in double quotes, "/>".
    void writeReferenceElement(const char* typeId, const char* id) {
        writeStoreIndent();
        out_.Put('<');
        out_.PutText(typeId);
        out_.Put("Ref idref=\"");
        out_.PutText(id);
        out_.Put("\"/>");
        out_.Put(kLineEnd);
    }

    // The line "<name>", the body one level deeper, the line "</name>".
    template <typename Body>
    void writeBlock(std::string_view name, Body&& body) {
        writeStoreIndent();
        out_.Put('<');
        out_.Put(name);
        out_.Put('>');
        out_.Put(kLineEnd);
        ++s_->writerDepth;
        body();
        --s_->writerDepth;
        writeStoreIndent();
        out_.Put("</");
        out_.Put(name);
        out_.Put('>');
        out_.Put(kLineEnd);
    }

    void writeStoreDocuments(bool onlyFiltered) {
        for (document* doc : FromTail(s_->documents, documents_, [this] { out_.Tell(); })) {
            if (!doc->documentType) continue;  // cannot be named in the store
            if (onlyFiltered && !PassesDocumentFilter(s_, doc)) continue;
            writeDocument(doc);
        }
    }

    void writeDocument(document* doc) {
        const char* typeId = doc->documentType->id;
        writeStartTag(typeId, doc->id);
        ++s_->writerDepth;
        const std::pair<std::string_view, const char*> texts[] = {
            {"id", doc->number},
            {"path", doc->path},
            {"startDate", doc->startDate},
            {"endDate", doc->endDate},
            {"state", doc->state},
            {"dateLamu", doc->dateLamu},
            {"userLamu", doc->userLamu},
            {"uniqueId", doc->uniqueId},
            {"version", doc->version},
            {"fileName", doc->fileName},
            {"fileExtension", doc->fileExtension},
            {"fileSize", doc->fileSize},
            {"cTime", doc->cTime},
            {"aTime", doc->aTime},
            {"mTime", doc->mTime},
            {"checksum", doc->checksum},
        };
        for (const auto& [name, text] : texts) writeTextElement(name, text);
        writeBlock("baseIndex", [&] { writeBaseIndexRefs(doc->baseIndex); });
        if (doc->subIndices) writeBlock("subIndices", [&] { writeSubIndexRefs(doc->subIndices); });
        writeElementInstances(doc->elementLinks);
        --s_->writerDepth;
        writeEndTag(typeId);
    }

    template <typename Folder>
    void writeStoreIndices(Folder* head, std::vector<Folder*>& scratch) {
        for (Folder* folder : FromTail(head, scratch)) {
            if (!folder->type) continue;  // cannot be named in the store
            writeIndex(folder);
        }
    }

    template <typename Folder>
    void writeIndex(Folder* folder) {
        const char* typeId = folder->type->id;
        writeStartTag(typeId, folder->id);
        ++s_->writerDepth;
        const std::pair<std::string_view, const char*> texts[] = {
            {"name", folder->name},           {"description", folder->description},
            {"startDate", folder->startDate}, {"endDate", folder->endDate},
            {"state", folder->state},         {"dateLamu", folder->dateLamu},
            {"userLamu", folder->userLamu},
        };
        for (const auto& [name, text] : texts) writeTextElement(name, text);
        if (folder->parent) writeBlock("parent", [&] { writeParentRefs(folder->parent); });
        writeElementInstances(folder->elementLinks);
        --s_->writerDepth;
        writeEndTag(typeId);
    }

    void writeBaseIndexRefs(base_index_reference* refs) { writeRefs(refs, baseRefs_); }
    void writeSubIndexRefs(sub_index_reference* refs) { writeRefs(refs, subRefs_); }
    void writeParentRefs(base_index_reference* refs) { writeBaseIndexRefs(refs); }
    void writeParentRefs(sub_index_reference* refs) { writeSubIndexRefs(refs); }

    // The idref written is the target's current id, not the stored idref text.
    template <typename Ref>
    void writeRefs(Ref* refs, std::vector<Ref*>& scratch) {
        for (Ref* ref : FromTail(refs, scratch)) {
            if (!ref->target) continue;
            writeReferenceElement(ReferenceTypeId(ref), ref->target->id);
        }
    }

    // An instance is written in full at its first link of the file, as a reference later.
    void writeElementInstances(complex_element_reference* links) {
        for (complex_element_reference* link : FromTail(links, links_)) {
            complex_element_type* type = link->type;
            complex_element* instance = link->target;
            if (!type || !instance) continue;  // nothing a reader could take back
            writeStoreIndent();
            out_.Put('<');
            out_.PutLowerFirst(type->id);
            out_.Put('>');
            out_.Put(kLineEnd);
            ++s_->writerDepth;
            if (instance->writeCount > 0) {
                writeReferenceElement(type->id, instance->id);
            } else {
                writeStartTag(type->id, instance->id);
                ++s_->writerDepth;
                writeElementValues(type->simpleElements, instance->values);
                --s_->writerDepth;
                writeEndTag(type->id);
            }
            ++instance->writeCount;
            --s_->writerDepth;
            writeStoreIndent();
            out_.Put("</");
            out_.PutLowerFirst(type->id);
            out_.Put('>');
            out_.Put(kLineEnd);
        }
    }

    // Values as stored, paired by position with the references from the heads.
    void writeElementValues(simple_element_type_reference* refs, simple_element* values) {
        pairs_.clear();
        for (; refs && values; refs = refs->next, values = values->next) {
            pairs_.emplace_back(refs, values);
        }
        for (auto it = pairs_.rbegin(); it != pairs_.rend(); ++it) {
            // A reference the systematics could not resolve still names its value by idref,
            // so the values keep their positions for the reader.
            const char* name = it->first->target ? it->first->target->id : it->first->idref;
            writeStoreIndent();
            out_.Put('<');
            out_.PutLowerFirst(name);
            out_.Put('>');
            out_.PutText(it->second->value);
            out_.Put("</");
            out_.PutLowerFirst(name);
            out_.Put('>');
            out_.Put(kLineEnd);
        }
    }

    session* s_;
    StoreOutput& out_;
    std::vector<document*> documents_;
    std::vector<base_index*> baseFolders_;
    std::vector<sub_index*> subFolders_;
    std::vector<base_index_reference*> baseRefs_;
    std::vector<sub_index_reference*> subRefs_;
    std::vector<complex_element_reference*> links_;
    std::vector<std::pair<simple_element_type_reference*, simple_element*>> pairs_;
};

// Writes the store into the new file temp and the same bytes into the new file copyTemp (none
// when empty); true when every write and the close of the store succeeded. copied tells
// whether the copy was written whole; checksum is that of the bytes written.
bool WriteStoreFile(session* s, const std::string& temp, const std::string& copyTemp,
                    bool onlyFiltered, IWriteCallBack* progress, bool& copied,
                    std::uint64_t& checksum) {
    std::FILE* file = Utils::SafeOpen(&s->writer, temp, "wb");
    if (!file) return false;
    std::FILE* copy = copyTemp.empty() ? nullptr : platform::OpenNativeFile(copyTemp, "wb");
    bool ok;
    {
        StoreOutput out(file, copy, progress);
        StoreWriter(s, out).Write(onlyFiltered);
        ok = out.Close();
        copied = out.CopyClosed();
        checksum = out.Checksum();
    }
    s->writer = nullptr;
    return ok;
}

// What the progress of a write is told while the store and its write copy are put on the disk
// and take the place of the files they replace: the bytes given back of both, the store's first,
// and the same again while a sync waits for the disk.
class FinishingReport {
public:
    FinishingReport(IWriteCallBack* progress, std::uint64_t store, std::uint64_t copy)
        : progress_(progress), store_(store), total_(store + copy) {}

    void Begin() { Tell(0); }
    // Puts file (the store's first, then the copy's) in its target's place, telling as it goes.
    bool Commit(platform::ReplacementFile& file, bool copy) {
        if (!progress_) return file.Commit();
        const std::uint64_t before = copy ? store_ : 0;
        const std::uint64_t size = copy ? total_ - store_ : store_;
        return file.Commit({.waiting = [this] { Tell(done_); },
                            .released =
                                [this, before, size](std::uint64_t released, std::uint64_t total) {
                                    // A file let go of at once tells only its end, as 0 of 0.
                                    Tell(before +
                                         (released == total ? size : std::min(released, size)));
                                }});
    }
    void End() { Tell(total_); }

private:
    void Tell(std::uint64_t done) {
        done_ = done;
        if (progress_) progress_->Finishing(done, total_);
    }

    IWriteCallBack* progress_;
    std::uint64_t store_;
    std::uint64_t total_;
    std::uint64_t done_ = 0;
};

std::uint64_t SizeOf(const std::string& file) {
    const std::optional<platform::FileInfo> facts = platform::Stat(file);
    return facts && !facts->isDirectory ? facts->size : 0;
}

}  // namespace

StoreWriteResult WriteStore(const char* path, bool onlyFiltered, IWriteCallBack* progress,
                            std::optional<std::chrono::milliseconds> lockWait) {
    platform::ClearLastFailure();
    session* s = CurrentSession();
    if (!s) return StoreWriteResult::Failed;
    std::string target =
        path ? std::string(path) : std::string(s->storePath, strnlen(s->storePath, kStorePathSize));
    if (WouldReplaceUnreadStore(s, target)) return StoreWriteResult::Failed;
    const std::string own(s->storePath, strnlen(s->storePath, kStorePathSize));
    const bool ownStore = !path || platform::SameFile(own, target);
    platform::ReplacementFile file(target);
    if (!file.IsOpen()) return StoreWriteResult::Failed;
    std::optional<OwnStoreWrite> turn;
    if (ownStore) {
        turn.emplace(s, target);
        const StoreWriteResult begun =
            turn->Begin(lockWait.value_or(StoreWriteWait(StampOf(target).size)), progress);
        if (begun != StoreWriteResult::Written) return begun;
    }
    // The write copy is written in the same pass, and put in place after the store. A copy
    // that cannot be made is not reported; a store whose name is its own copy's gets none.
    const std::string copyName = StoreCopyName(target, "cpy");
    std::optional<platform::ReplacementFile> copy;
    if (copyName != target) copy.emplace(copyName);
    const std::string copyTemp = copy && copy->IsOpen() ? copy->TempPath() : std::string();
    bool copied = false;
    std::uint64_t checksum = 0;
    FinishingReport finishing(progress, SizeOf(target), copyTemp.empty() ? 0 : SizeOf(copyName));
    if (!WriteStoreFile(s, file.TempPath(), copyTemp, onlyFiltered, progress, copied, checksum)) {
        return StoreWriteResult::Failed;
    }
    finishing.Begin();
    if (!finishing.Commit(file, false)) return StoreWriteResult::Failed;
    if (turn) {
        // Under the lock no other writer of the store has come in since the rename.
        StoreStamp written = StampOf(target);
        written.checksum = checksum;
        turn->Done(written);
    }
    if (copied) finishing.Commit(*copy, true);
    finishing.End();
    return StoreWriteResult::Written;
}

}  // namespace NUVKernel::detail

NUVKernel::StoreWriteResult NUVKernel::WriteStore(const char* path, bool onlyFiltered,
                                                  IWriteCallBack* progress) {
    return detail::WriteStore(path, onlyFiltered, progress, std::nullopt);
}

std::uint64_t NUVKernel::SessionStoreChecksum(IWriteCallBack* progress) {
    session* s = detail::CurrentSession();
    if (!s) return 0;
    detail::StoreOutput out(nullptr, nullptr, progress);
    detail::StoreWriter(s, out).Write(false);
    out.Close();
    return out.Checksum();
}

int nuvWriteFile(int /*ignored*/, const char* path, bool onlyFiltered) {
    return NUVKernel::detail::WriteStore(path, onlyFiltered, nullptr, std::nullopt) ==
                   NUVKernel::StoreWriteResult::Written
               ? 0
               : -1;
}
