/*
 * Holds the process's one GlobalSession, which wraps the current ::session in a Session wrapper
 * and replaces that wrapper whenever another session is set or initialised. A replaced wrapper is
 * deleted or passed to LetGo, and ReleaseSessionWrappers later deletes the kept ones and the
 * current one. Each change of session moves the folder-documents stamp. The instance also records
 * the store path with its optional backup copy, and it hands lock calls to m_lock.
 */
#include "nuvcore/global_session.h"

#include <new>
#include <utility>
#include <vector>

#include "folder_documents_stamp.h"
#include "model_records.h"
#include "platform/failure.h"
#include "platform/file_system.h"
#include "platform/released_file.h"
#include "platform/replacement_file.h"
#include "session_backup.h"
#include "store_files.h"

namespace NUVKernel {

using detail::kSessionBackupSuffix;

namespace {

// Allocated once and never destroyed, so calls made while static objects are torn down still find
// the list.
std::vector<Session*>& KeptWrappers() {
    static auto* kept = new std::vector<Session*>();
    return *kept;
}

// A wrapper made current no more but not deleted. What it owns stays valid, since a caller may
// still hold the documents it made: such a wrapper is kept until the process ends. One that
// owns nothing is of no more use to anybody and goes.
void LetGo(Session* wrapper) {
    if (!wrapper) return;
    // These four members alone decide whether the wrapper still owns something; if any one is
    // non-empty, the wrapper is kept.
    if (wrapper->ownedDocuments.empty() && !wrapper->schema7File &&
        wrapper->complexElementCache.empty() && wrapper->simpleElementCache.empty()) {
        delete wrapper;
        return;
    }
    KeptWrappers().push_back(wrapper);
}

}  // namespace

namespace detail {

void ReleaseSessionWrappers() {
    // The exchange empties the list before any wrapper is deleted. Afterwards the instance keeps a
    // null wrapper, which VerifySession replaces with a fresh session.
    for (Session* wrapper : std::exchange(KeptWrappers(), {})) delete wrapper;
    if (!GlobalSession::m_instance) return;
    delete std::exchange(GlobalSession::m_instance->m_session, nullptr);
    NoteFolderDocumentsChanged();
}

}  // namespace detail

// Made while the library loads, wrapping no session yet. An instance that an earlier
// initialiser already made through Initialise is kept.
GlobalSession* GlobalSession::m_instance =
    m_instance ? m_instance : new (std::nothrow) GlobalSession(nullptr);

// Always builds a new Session around s, even a null s. Backups are removed on close until
// SetRemoveBackupFileOnClose turns that off.
GlobalSession::GlobalSession(::session* s)
    : m_session(new Session(s)), m_removeBackupFileOnClose(true) {}

GlobalSession::~GlobalSession() { delete m_session; }

GlobalSession* GlobalSession::Instance() { return m_instance; }
Session* GlobalSession::GetSessionWrapper() const { return m_session; }
::session* GlobalSession::GetGlobalSession() const {
    return m_session ? m_session->GetSession() : nullptr;
}

void GlobalSession::SetSession(::session* s, bool deleteOld) {
    // Setting the session that is already wrapped changes nothing, not even the stamp. With no
    // wrapper, any s, null included, gets a new wrapper.
    if (m_session && m_session->GetSession() == s) return;
    detail::NoteFolderDocumentsChanged();
    if (deleteOld) {
        delete m_session;
    } else {
        // Unlike delete, this keeps a wrapper whose documents or caches callers may still use.
        LetGo(m_session);
    }
    m_session = new Session(s);
}

void GlobalSession::Initialise(::session* s, bool deleteOld) {
    // A null s becomes a fresh session record, so the wrapper made here never wraps null.
    if (!s) s = detail::NewModelRecord<session>();
    // The stamp moves even when SetSession then finds s already wrapped and returns at once.
    detail::NoteFolderDocumentsChanged();
    if (m_instance) {
        m_instance->SetSession(s, deleteOld);
    } else {
        m_instance = new (std::nothrow) GlobalSession(s);
    }
}

void GlobalSession::VerifySession() {
    if (!m_instance || !m_instance->m_session) Initialise(nullptr, true);
}

void* GlobalSession::Create(CreateTypes kind, const CreateInfo& info) {
    VerifySession();
    // The nothrow construction in Initialise may leave m_instance null, and Create then returns
    // null.
    return m_instance ? m_instance->m_session->Create(kind, info, nullptr) : nullptr;
}

void* GlobalSession::Create(CreateTypes kind) { return Create(kind, CreateInfo(true)); }

void GlobalSession::DestroyFile(document* doc, bool truncate) {
    if (m_session) m_session->DestroyFile(doc, truncate);
}

bool GlobalSession::Set12File(const std::string& storePath, bool backup) {
    // Cleared first, so any failure recorded afterwards comes from the copy below.
    platform::ClearLastFailure();
    // The path is recorded even when no backup is made. A false result means either that no backup
    // was asked for or that the copy failed.
    m_12FileName = storePath;
    if (!backup) return false;
    platform::FileInfo source;
    const bool made =
        platform::CopyFileReplacing(storePath, storePath + kSessionBackupSuffix, true, {},
                                    platform::PathForm::Model, &source);
    detail::NoteBackupSource(storePath, made ? std::optional(source) : std::nullopt);
    return made;
}

void GlobalSession::Remove12FileName() {
    Remove12FileName(nullptr);
}

void GlobalSession::Remove12FileName(IReleaseCallBack* progress) {
    // Does nothing without a recorded store path or once removal on close has been switched off.
    if (m_12FileName.empty() || !m_removeBackupFileOnClose) return;
    // Without the store the backup is the last whole copy of it.
    if (!platform::FileExists(m_12FileName)) return;
    const std::string backup = m_12FileName + kSessionBackupSuffix;
    // With no progress callback the backup goes in one deletion. With one, it is deleted in steps,
    // and each step reports the released and total amounts.
    if (!progress) {
        platform::DeleteFile(backup);
        return;
    }
    platform::DeleteFileInSteps(backup, [progress](std::uint64_t released, std::uint64_t total) {
        progress->Released(released, total);
    });
}

bool GlobalSession::RemoveBackupFileOnClose() const { return m_removeBackupFileOnClose; }
void GlobalSession::SetRemoveBackupFileOnClose(bool remove) { m_removeBackupFileOnClose = remove; }

// The four lock calls only pass the store path and requests on to m_lock.
void GlobalSession::setLockedFile(const std::string& storePath) { m_lock.SetPath(storePath); }
bool GlobalSession::hasLock() { return m_lock.IsFresh(); }
void GlobalSession::updateLock() { m_lock.Refresh(); }
void GlobalSession::removeLock() { m_lock.Remove(); }

}  // namespace NUVKernel
