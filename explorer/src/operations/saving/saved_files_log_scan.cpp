/*
 * Reads the bytes one at a time and passes each ended line through the states Declaration, Root,
 * Between and InEntry; Unreadable keeps every later line. m_whole is the byte count after the last
 * line that ended a whole part: the root start tag, a blank line between entries, or an entry's
 * end tag. Finish turns the state and any unended last line into a Shape and that length. Lines
 * longer than kLineKept are kept only in part and flagged, so they never match a tag.
 */
#include "operations/saving/saved_files_log_scan.h"

#include "platform/text_mode.h"

namespace {

constexpr std::string_view kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<savedFiles>\n";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kEntryStart = "<savedFile>";
constexpr std::string_view kEntryEnd = "</savedFile>";
constexpr std::string_view kRootStart = "<savedFiles>";
constexpr std::string_view kRootEnd = "</savedFiles>";

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

}  // namespace

void SavedFilesLogScan::Feed(std::string_view bytes) {
    for (char c : bytes) {
        // Twice the head's length is enough to compare the start with the head written in text
        // mode as well.
        if (m_start.size() < kHead.size() * 2) m_start += c;
        ++m_read;
        if (c == '\n') {
            TakeLine();
            m_line.clear();
            m_lineLong = false;
        } else if (m_line.size() < kLineKept) {
            m_line += c;
        } else {
            m_lineLong = true;
        }
    }
}

std::string SavedFilesLogScan::Trimmed() const {
    std::string_view line = m_line;
    // A byte order mark is dropped only from the first line, the one read in the Declaration
    // state.
    if (m_state == State::Declaration && line.starts_with(kByteOrderMark)) {
        line.remove_prefix(kByteOrderMark.size());
    }
    while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
    while (!m_lineLong && !line.empty() && IsBlank(line.back())) line.remove_suffix(1);
    return std::string(line);
}

void SavedFilesLogScan::TakeLine() {
    const std::string line = Trimmed();
    // A line kept in part is no tag of the log's shape.
    const bool tag = !m_lineLong;
    switch (m_state) {
    case State::Declaration:
        m_state = tag && line.starts_with("<?xml") && line.ends_with("?>") ? State::Root
                                                                           : State::Unreadable;
        break;
    case State::Root:
        if (tag && line == kRootStart) {
            m_state = State::Between;
            // m_read includes the line feed, so after the head written as is m_whole is 52, the
            // head's length.
            m_whole = m_read;
        } else if (!tag || !line.empty()) {
            m_state = State::Unreadable;
        }
        break;
    case State::Between:
        if (tag && line == kEntryStart) {
            m_state = State::InEntry;
        } else if (tag && line.empty()) {
            m_whole = m_read;
        } else {
            m_state = State::Unreadable;
        }
        break;
    case State::InEntry:
        // A long line inside an entry is its content and does not change the state.
        if (!tag) break;
        if (line == kEntryEnd) {
            m_state = State::Between;
            m_whole = m_read;
        } else if (line == kEntryStart || line == kRootStart || line == kRootEnd) {
            m_state = State::Unreadable;
        }
        break;
    case State::Unreadable: break;
    }
}

bool SavedFilesLogScan::StartsAsTheHead() const {
    for (const std::string& head : {platform::ToTextMode(std::string(kHead)), std::string(kHead)}) {
        if (head.starts_with(m_start)) return true;
    }
    return false;
}

SavedFilesLogScan::Result SavedFilesLogScan::Finish() const {
    const std::string last = Trimmed();
    switch (m_state) {
    case State::Declaration:
    case State::Root:
        // What a save killed while it wrote the head left holds no entry.
        if (StartsAsTheHead()) return {Shape::Cut, 0};
        break;
    case State::Between:
        // Nothing after the last whole point: the log ends exactly on a whole entry or on the
        // head.
        if (m_read == m_whole) return {Shape::Whole, m_whole};
        // A line without its line end: blanks, or the start of an entry's first line.
        if (!m_lineLong && kEntryStart.starts_with(last)) return {Shape::Cut, m_whole};
        break;
    // An entry started and not ended is cut back to m_whole, the end of the entry before it.
    case State::InEntry: return {Shape::Cut, m_whole};
    case State::Unreadable: break;
    }
    return {Shape::Unreadable, 0};
}

SavedFilesLogScan::Result ScanSavedFilesLog(std::string_view bytes) {
    SavedFilesLogScan scan;
    scan.Feed(bytes);
    return scan.Finish();
}
