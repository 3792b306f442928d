#include "operations/stored_files/running_log.h"

#include <utility>

#include "operations/failure_cause.h"
#include "platform/append_file.h"
#include "platform/failure.h"
#include "platform/native_file.h"

namespace {

// How often the log is opened anew within one piece of work: after another program took its
// name, after a link or a log that could not be read was kept aside, after a log with other
// names went on in a copy of its own.
constexpr int kOpenings = 4;

}  // namespace

RunningLog::RunningLog(std::string path, platform::FileTime (*clock)(), Tell tell)
    : m_path(std::move(path)), m_clock(clock), m_tell(std::move(tell)) {}

RunningLog::~RunningLog() {
    Close();
}

bool RunningLog::With(const std::function<Step(platform::AppendFile& log, bool openedAnew)>& work) {
    for (int opening = 0; opening < kOpenings; ++opening) {
        if (!m_log) {
            m_log = std::make_unique<platform::AppendFile>(m_path);
            m_openedAnew = true;
        }
        Step step = Step::Failed;
        if (!m_log->IsOpen()) {
            m_log.reset();
            if (!platform::NativeLinkExists(m_path)) return false;
            step = KeepAside("koppeling", "is een symbolische koppeling naar een ander bestand");
        } else {
            platform::AppendFile::Lock lock(*m_log);
            if (!lock.Held()) return false;
            if (!m_log->IsNamed(m_path)) {
                step = Step::Reopen;
            } else if (m_log->Shared()) {
                step = m_log->CopyToOwnFile(m_path) ? Step::Reopen : Step::Failed;
            } else {
                step = work(*m_log, std::exchange(m_openedAnew, false));
                m_worked |= step == Step::Done;
            }
        }
        if (step != Step::Reopen) return step == Step::Done;
        Drop();
    }
    return false;
}

RunningLog::Step RunningLog::KeepAside(const char* label, const std::string& why) {
    const std::string kept =
        platform::KeptFileName(m_path, label, m_clock(), platform::PathForm::Native);
    if (kept.empty() || !platform::RenameNativeUnlessExists(m_path, kept)) return Step::Failed;
    m_tell("Het logboek " + m_path + " " + why + " en is bewaard als " + kept +
           "; er is een nieuw logboek begonnen.");
    return Step::Reopen;
}

bool RunningLog::Sync() {
    if (m_log && std::exchange(m_worked, false) && !m_log->Sync()) m_syncFailed = true;
    return !std::exchange(m_syncFailed, false);
}

void RunningLog::Close() {
    m_log.reset();
    m_worked = false;
}

void RunningLog::Drop() {
    // What was appended to the log open goes on the disk with it.
    if (m_log && m_worked && !m_log->Sync()) m_syncFailed = true;
    m_log.reset();
    m_worked = false;
}

std::string LogNotUpdatedText(const std::string& path) {
    return "Het logboek " + path + " kon niet (volledig) worden bijgewerkt" +
           FailureCauseSuffix(platform::LastFailure()) + ". Wat er al in stond, is bewaard.";
}
