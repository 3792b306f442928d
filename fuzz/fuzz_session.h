#pragma once
// The current session of a fuzz run, with its reader stream holding the input bytes. The model
// that a read builds is never freed (as in the kernel), so run with ASAN_OPTIONS=detect_leaks=0.
#include <cstdint>
#include <cstdio>

#include "nuvcore/global_session.h"
#include "nuvcore/model.h"
#include "resolution.h"
#include "systematics_reader.h"
#include "xml_reader.h"

namespace nuvfuzz {

// The current session, emptied, reading data; null when no stream could be made. One
// session record serves every run.
inline session* SessionReading(const std::uint8_t* data, std::size_t size) {
    static session* s = [] {
        auto* first = new session();
        NUVKernel::GlobalSession::Initialise(first, true);
        return first;
    }();
    *s = session();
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
