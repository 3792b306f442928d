#pragma once
// The current session of a fuzz run, with its reader stream holding the input bytes.
#include <cstdint>
#include <cstdio>

#include "current_session.h"
#include "nuvcore/global_session.h"
#include "nuvcore/model.h"
#include "resolution.h"
#include "session_release.h"
#include "systematics_reader.h"
#include "xml_reader.h"

namespace nuvfuzz {

// A new current session reading data, the sessions before it given back; null when no stream
// could be made.
inline session* SessionReading(const std::uint8_t* data, std::size_t size) {
    NUVKernel::detail::ReleaseAllSessions();
    NUVKernel::GlobalSession::Initialise(nullptr, true);
    session* s = NUVKernel::detail::CurrentSession();
    s->reader = std::tmpfile();
    if (!s->reader) return nullptr;
    std::fwrite(data, 1, size, s->reader);
    std::rewind(s->reader);
    return s;
}

inline void CloseReader(session* s) {
    std::fclose(s->reader);
    s->reader = nullptr;
}

// Reads every element of the systematics text in s's stream with reader and resolves the
// types; the stream stays open.
inline void ReadSystematics(session* s, NUVKernel::detail::XmlReader& reader) {
    NUVKernel::detail::SystematicsReader systematics(reader);
    reader.skipToTagEnd();
    systematics.readSystematicsElement();
    while (systematics.readSystematicsElement()) {
    }
    NUVKernel::detail::resolveTypeReferences(s);
}

}  // namespace nuvfuzz
