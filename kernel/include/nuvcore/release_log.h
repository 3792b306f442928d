/*
 * A single instance is reached through the static Instance(), as the constructor is protected. The
 * logger keeps the set of enabled channel names, a timer flag with a clock reading, and one
 * discarding stream member.
 */
#pragma once
// The channelled logger. In this system it never writes: every stream it hands out discards.
#include <ctime>
#include <ostream>
#include <set>
#include <streambuf>
#include <string>

#include "nuvcore/export.h"

namespace NUVKernel {

class NUVCORE_API ReleaseLog {
public:
    class NUVCORE_API DummyOStream : public std::ostream {
    public:
        class NUVCORE_API DummyBuff : public std::streambuf {
        protected:
            // overflow and underflow are the streambuf hooks called when the put or get area runs
            // out, so overriding them lets the stream accept output without keeping it.
            int_type overflow(int_type c) override;
            int_type underflow() override;
        };
        DummyOStream();
        ~DummyOStream() override;
        // Copying is deleted because the stream holds its buffer by raw pointer, which two copies
        // would share.
        DummyOStream(const DummyOStream&) = delete;
        DummyOStream& operator=(const DummyOStream&) = delete;

    private:
        DummyBuff* m_buffer;
    };

    virtual ~ReleaseLog();
    static ReleaseLog* Instance();

    void LogOn(const std::string& channel);
    void LogOff(const std::string& channel);
    const std::set<std::string>& getEnabled() const;
    bool EnableTimer(bool on);
    bool TimerEnabled() const;
    void ResetTimer();
    std::ostream& Log(const std::string& channel);
    std::ostream& DummyLog(const char* text);
    void ClearFile();

    static ReleaseLog* m_instance;

protected:
    ReleaseLog();

private:
    DummyOStream m_dummy;
    std::set<std::string> m_enabled;
    bool m_timerEnabled;
    std::clock_t m_start;
};

}  // namespace NUVKernel
