#include "operations/stored_files/conversions_record.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>
#include <vector>

#include "framework/prompts.h"
#include "operations/name_left.h"
#include "operations/project_files.h"
#include "operations/stored_files/conversions_record_tail.h"
#include "operations/stored_files/doc_folder.h"
#include "operations/stored_files/doc_temporaries.h"
#include "operations/stored_files/running_log.h"
#include "platform/append_file.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/native_file.h"
#include "platform/path.h"
#include "platform/replacement_file.h"

namespace {

// The record is read back with a line buffer of this size: a longer line comes in pieces.
constexpr std::size_t kLineBuffer = 1024;

// The stored file as the system names it: the record is read by people and other tools on
// this system. The source is a path the user gave, as it stands.
std::string Entry(const std::string& destination, const std::string& source) {
    return "<file>\n    <id>" + platform::NativePath(destination) + "</id>\n    <fileName>" +
           source + "</fileName>\n</file>\n";
}

// The record's last bytes read for where its last whole entry ends.
constexpr std::uint64_t kTailRead = 1 << 16;

// The last text told about a record; the same is not told again until an entry was recorded.
std::string& LastTold() {
    static std::string told;
    return told;
}

void TellOnce(const std::string& text) {
    if (text == LastTold()) return;
    LastTold() = text;
    fw::ShowMessageBox(text, MB_OK | MB_ICONWARNING);
}

RunningLog OpenRecord(const std::string& recordPath) {
    return RunningLog(SystemPathOfDocFile(recordPath), platform::SystemTimeAsFileTime,
                      [](const std::string& text) { TellOnce(text); });
}

// The entry after the record's last whole entry: a record that ends inside an entry is cut back
// to it first, and one that ends in something else is kept aside.
RunningLog::Step AppendEntry(RunningLog& record, platform::AppendFile& log,
                             const std::string& entry) {
    const std::optional<std::uint64_t> size = log.Size();
    if (!size) return RunningLog::Step::Failed;
    const std::uint64_t start = *size > kTailRead ? *size - kTailRead : 0;
    std::string tail;
    if (!log.ReadAt(start, static_cast<std::size_t>(*size - start), tail)) {
        return RunningLog::Step::Failed;
    }
    const ConversionsRecordTail shape = ScanConversionsRecordTail(tail, start);
    if (shape.shape == ConversionsRecordTail::Shape::Unreadable) {
        return record.KeepAside("onleesbaar", "kon niet worden gelezen");
    }
    if (shape.wholeLength != *size && !log.CutTo(shape.wholeLength))
        return RunningLog::Step::Failed;
    return log.Append(entry, shape.wholeLength) ? RunningLog::Step::Done : RunningLog::Step::Failed;
}

// Writes the mirror of a record fed to it block by block. The record is taken as text mode
// reads it (CR LF as LF) and the mirror written as text mode writes (LF as CR LF): every line
// behind four blanks, each piece of a line longer than the line buffer behind its own; a last
// line without line end is left out.
class MirrorWriter {
public:
    explicit MirrorWriter(std::FILE* out) : m_out(out) {
        Put("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<files>\r\n");
    }

    void Feed(const char* bytes, std::size_t count) {
        for (const char* b = bytes; b < bytes + count; ++b) {
            if (m_carriageReturn) {
                m_carriageReturn = false;
                if (*b == '\n') {
                    Take('\n');
                    continue;
                }
                Take('\r');
            }
            if (*b == '\r') {
                m_carriageReturn = true;
            } else {
                Take(*b);
            }
        }
    }

    // False when some write failed.
    bool Finish() {
        Put("</files>\r\n");
        return !m_failed;
    }

private:
    void Take(char c) {
        if (m_piece == 0) m_line += "    ";
        if (c == '\n') {
            m_line += "\r\n";
            Put(m_line);
            m_line.clear();
            m_piece = 0;
        } else {
            m_line += c;
            if (++m_piece == kLineBuffer - 1) m_piece = 0;
        }
    }

    void Put(const std::string& text) {
        m_failed |= std::fwrite(text.data(), 1, text.size(), m_out) != text.size();
    }

    std::FILE* m_out;
    std::string m_line;     // the output of the line read so far
    std::size_t m_piece = 0;  // characters of the line buffer's piece so far
    bool m_carriageReturn = false;
    bool m_failed = false;
};

// The record at recordPath put on the disk, and its mirror made anew at mirrorPath from the
// record as it stands under its lock; an old mirror stays unless the new one is whole.
void RenewMirror(const std::string& recordPath, const std::string& mirrorPath) {
    if (!DocFoldersFault(mirrorPath).empty()) return;
    RunningLog record = OpenRecord(recordPath);
    const bool renewed = record.With([&](platform::AppendFile& log, bool) {
        const std::optional<std::uint64_t> size = log.Size();
        platform::ReplacementFile mirror(SystemPathOfDocFile(mirrorPath),
                                         platform::PathForm::Native,
                                         DocTemporariesFolder(mirrorPath));
        std::FILE* out =
            size && mirror.IsOpen() ? platform::OpenNativeFile(mirror.TempPath(), "wb") : nullptr;
        if (!out) return RunningLog::Step::Failed;
        MirrorWriter writer(out);
        bool read = true;
        std::string block;
        for (std::uint64_t at = 0; read && at < *size; at += block.size()) {
            read =
                log.ReadAt(at, static_cast<std::size_t>(std::min(kTailRead, *size - at)), block) &&
                !block.empty();
            if (read) writer.Feed(block.data(), block.size());
        }
        const bool whole = writer.Finish() && read;
        return std::fclose(out) == 0 && whole && mirror.Commit() ? RunningLog::Step::Done
                                                                 : RunningLog::Step::Failed;
    });
    if (!renewed) TellIfNameLeft(SystemPathOfDocFile(mirrorPath));
    // What was appended to the record, by one copy or a whole batch, goes on the disk at once.
    if (renewed && !record.Sync()) TellOnce(LogNotUpdatedText(record.Path()));
}

std::string MirrorPath(const std::string& recordPath) {
    return recordPath.substr(0, recordPath.size() - 3) + "xml";
}

// The records appended to during the outermost batch; none outside a batch.
std::optional<std::set<std::string>>& BatchRecords() {
    static std::optional<std::set<std::string>> records;
    return records;
}

}  // namespace

std::string ConversionsRecordPath(const std::string& storedFile) {
    const std::string doc = DocFolderOf(storedFile);
    return doc.empty() ? std::string() : doc + "\\conversions.bin";
}

void RecordConversion(const std::string& destination, const std::string& source) {
    const std::string record = ConversionsRecordPath(destination);
    // Nothing is written through a doc folder that is not a real one of the project.
    if (record.empty() || !DocFoldersFault(record).empty()) return;
    RunningLog log = OpenRecord(record);
    const std::string entry = Entry(destination, source);
    const bool recorded =
        log.With([&](platform::AppendFile& file, bool) { return AppendEntry(log, file, entry); });
    if (!recorded) {
        TellOnce(LogNotUpdatedText(log.Path()));
        return;
    }
    LastTold().clear();
    log.Close();
    if (BatchRecords()) {
        BatchRecords()->insert(record);
    } else {
        RenewMirror(record, MirrorPath(record));
    }
}

ConversionsBatch::ConversionsBatch() : m_outermost(!BatchRecords()) {
    if (m_outermost) BatchRecords().emplace();
}

void ResetConversionsRecordState() {
    LastTold().clear();
}

ConversionsBatch::~ConversionsBatch() {
    if (!m_outermost) return;
    const std::set<std::string> records = std::move(*BatchRecords());
    BatchRecords().reset();
    for (const std::string& record : records) RenewMirror(record, MirrorPath(record));
}
