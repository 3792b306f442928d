#pragma once
// The process-wide holder of the current session, with the project lock file and the session
// backup of the store file.
#include <cstdint>
#include <cstdio>
#include <string>

#include "nuvcore/callback.h"
#include "nuvcore/export.h"
#include "nuvcore/model.h"
#include "nuvcore/session.h"

namespace NUVKernel {

class NUVCORE_API GlobalSession {
public:
    // The lock file beside the store ("<store>.lock"); only its last-write time counts.
    class ProjectLock {
    public:
        // The file's attributes as the last IsFresh found them; times are 100 ns file times.
        struct FileAttributeData {
            std::uint32_t attributes;
            std::uint64_t creationTime;
            std::uint64_t lastAccessTime;
            std::uint64_t lastWriteTime;
            std::uint64_t size;
        };

        ProjectLock();
        void SetPath(const std::string& storePath);
        // Whether the lock file was written less than 30 minutes ago.
        bool IsFresh();
        // Creates or empties the lock file.
        void Touch();
        // Touches the lock file at most once a minute.
        void Refresh();
        void Remove();

        std::string m_lockFile;
        std::FILE* m_file;
        FileAttributeData m_attributes;
        std::uint32_t m_lastTouch;
    };

    static GlobalSession* Instance();
    Session* GetSessionWrapper() const;
    ::session* GetGlobalSession() const;
    void SetSession(::session* s, bool deleteOld);
    static void Initialise(::session* s, bool deleteOld);
    static void VerifySession();
    static void* Create(CreateTypes kind, const CreateInfo& info);
    static void* Create(CreateTypes kind);

    // Empties the document's stored file when truncate is set, then unlinks the document.
    void DestroyFile(document* doc, bool truncate);
    // Remembers storePath; with backup copies it to storePath + "~" unless that exists.
    bool Set12File(const std::string& storePath, bool backup);
    void Remove12FileName();
    // The same, the backup's space given back in steps told to progress.
    void Remove12FileName(IReleaseCallBack* progress);
    bool RemoveBackupFileOnClose() const;
    void SetRemoveBackupFileOnClose(bool remove);

    void setLockedFile(const std::string& storePath);
    bool hasLock();
    void updateLock();
    void removeLock();

    ~GlobalSession();
    // The singleton owns its wrapper; a copy would delete it a second time.
    GlobalSession(const GlobalSession&) = delete;
    GlobalSession& operator=(const GlobalSession&) = delete;

    Session* m_session;
    std::string m_12FileName;
    bool m_removeBackupFileOnClose;
    ProjectLock m_lock;
    static GlobalSession* m_instance;

private:
    explicit GlobalSession(::session* s);
};

}  // namespace NUVKernel
