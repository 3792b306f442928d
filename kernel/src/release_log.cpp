#include "nuvcore/release_log.h"

namespace NUVKernel {

ReleaseLog* ReleaseLog::m_instance = nullptr;

ReleaseLog::DummyOStream::DummyBuff::int_type ReleaseLog::DummyOStream::DummyBuff::overflow(
    int_type) {
    return 0;
}

ReleaseLog::DummyOStream::DummyBuff::int_type ReleaseLog::DummyOStream::DummyBuff::underflow() {
    return 0;
}

ReleaseLog::DummyOStream::DummyOStream() : std::ostream(nullptr), m_buffer(new DummyBuff) {
    rdbuf(m_buffer);
}

ReleaseLog::DummyOStream::~DummyOStream() {
    rdbuf(nullptr);
    delete m_buffer;
}

ReleaseLog::ReleaseLog() : m_timerEnabled(false), m_start(0) {}
ReleaseLog::~ReleaseLog() = default;

ReleaseLog* ReleaseLog::Instance() {
    if (!m_instance) m_instance = new ReleaseLog();
    return m_instance;
}

void ReleaseLog::LogOn(const std::string& channel) { m_enabled.insert(channel); }
void ReleaseLog::LogOff(const std::string& channel) { m_enabled.erase(channel); }
const std::set<std::string>& ReleaseLog::getEnabled() const { return m_enabled; }

bool ReleaseLog::EnableTimer(bool on) {
    bool previous = m_timerEnabled;
    if (!m_timerEnabled && on) m_start = std::clock();
    m_timerEnabled = on;
    return previous;
}

bool ReleaseLog::TimerEnabled() const { return m_timerEnabled; }
void ReleaseLog::ResetTimer() { m_start = std::clock(); }
std::ostream& ReleaseLog::Log(const std::string&) { return m_dummy; }
std::ostream& ReleaseLog::DummyLog(const char*) { return m_dummy; }
void ReleaseLog::ClearFile() {}

}  // namespace NUVKernel
