#include "project_lock.h"

#include "nuvcore/global_session.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "platform/real_folder.h"
#include "store_files.h"

namespace NUVKernel {

namespace {

constexpr platform::FileTime kFreshFor = 30 * platform::kFileTimeTicksPerMinute;
constexpr std::uint32_t kTouchInterval = 60000;  // ms
constexpr std::uint32_t kReadOnly = 0x1;         // the attribute bits of the archive's origin
constexpr std::uint32_t kDirectory = 0x10;

detail::TickSource g_tickSource = &platform::TickCount;

}  // namespace

void detail::SetLockTickSource(TickSource source) {
    g_tickSource = source ? source : &platform::TickCount;
}

GlobalSession::ProjectLock::ProjectLock() : m_file(nullptr), m_attributes{}, m_lastTouch(0) {}

void GlobalSession::ProjectLock::SetPath(const std::string& storePath) {
    m_lockFile = storePath + detail::kLockFileSuffix;
}

bool GlobalSession::ProjectLock::IsFresh() {
    m_attributes = {};
    std::optional<platform::FileInfo> info = platform::Stat(m_lockFile);
    if (!info) return false;
    m_attributes.attributes = (info->readOnly ? kReadOnly : 0u) | (info->isDirectory ? kDirectory : 0u);
    m_attributes.creationTime = info->creationTime;
    m_attributes.lastAccessTime = info->accessTime;
    m_attributes.lastWriteTime = info->writeTime;
    m_attributes.size = info->size;
    platform::FileTime now = platform::SystemTimeAsFileTime();
    if (now == 0) return false;
    return now < m_attributes.lastWriteTime + kFreshFor;
}

void GlobalSession::ProjectLock::Touch() {
    // Only the time counts: the project's own lock file gets a new one, and whatever else is
    // there (a link, a second name of another file, a pipe) makes way for an empty file.
    const std::string lockFile = platform::NativePath(m_lockFile);
    platform::RealFolder(platform::FolderOf(lockFile, platform::PathForm::Native), "")
        .TouchFile(platform::FileNameOf(lockFile, platform::PathForm::Native));
}

void GlobalSession::ProjectLock::Refresh() {
    std::uint32_t now = g_tickSource();
    if (static_cast<std::uint32_t>(now - kTouchInterval) >= m_lastTouch) {
        m_lastTouch = now;
        Touch();
    }
}

void GlobalSession::ProjectLock::Remove() { platform::DeleteFile(m_lockFile); }

}  // namespace NUVKernel
