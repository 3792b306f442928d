#include "operations/opening/settings_file.h"

#include <climits>

#include "operations/opening/optional_columns.h"
#include "platform/file_system.h"
#include "platform/native_file.h"
#include "platform/replacement_file.h"
#include "platform/text_mode.h"

namespace {

enum class SettingKind { ColumnWidth, RowIHeight, RowIIHeight, SubColumnWidth, ColumnFlag };

struct SettingKey {
    const char* key;      // as compared after the reader dropped the blanks
    const char* written;  // the text the writer puts before the value
    SettingKind kind;
    int column = -1;      // column flags: the place in kOptionalColumns and in ColumnFlags
};

// In the order the writer writes them: the sizes, the widths, the optional columns' flags.
const std::vector<SettingKey>& Keys() {
    static const std::vector<SettingKey> keys = [] {
        std::vector<SettingKey> all = {
            {"columnWidth", "columnWidth = ", SettingKind::ColumnWidth},
            {"rowIHeight", "rowIHeight = ", SettingKind::RowIHeight},
            {"rowIIHeight", "rowIIHeight = ", SettingKind::RowIIHeight},
            {"subColumnWidth", "subColumnWidth = ", SettingKind::SubColumnWidth},
        };
        for (int c = 0; c < kOptionalColumnCount; ++c) {
            all.push_back({kOptionalColumns[c].settingsKey, kOptionalColumns[c].settingsLine,
                           SettingKind::ColumnFlag, c});
        }
        return all;
    }();
    return keys;
}

const SettingKey* FindKey(const std::string& key) {
    for (const SettingKey& k : Keys()) {
        if (key == k.key) return &k;
    }
    return nullptr;
}

void Append(std::string& field, int c) {
    if (field.size() < kSettingsFieldLength) field += static_cast<char>(c);
}

// Leading digits with an optional sign, as the runtime's atoi reads them; no digits give 0.
// Values beyond int are held at its limits.
int SettingNumber(const std::string& text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long n = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        n = n * 10 + (text[i] - '0');
        if (n > INT_MAX) n = static_cast<long long>(INT_MAX) + 1;
    }
    n = negative ? -n : n;
    if (n > INT_MAX) return INT_MAX;
    return static_cast<int>(n < INT_MIN ? INT_MIN : n);
}

// Whether a pane of size pixels, in a length of extent pixels that it shares with the pane
// beside it, leaves both panes of use (when the extent is not known yet: the pane itself).
// Other sizes come from a damaged or crafted file and would open the program with panes
// hidden.
bool LeavesBothPanesUsable(int size, int extent) {
    if (size < kSmallestUsablePaneSize) return false;
    return extent <= 0 || extent - size >= kSmallestUsablePaneSize;
}

// A column width of a pixel up to the main splitter's whole width (when it is known).
bool WidthInRange(int width, int columnsWidth) {
    return width >= 1 && (columnsWidth <= 0 || width <= columnsWidth);
}

// The sizes the panes have without a settings file: a quarter of the main splitter's width
// for its left column, half its height for both upper rows.
SplitterSizes SizesWithoutFile(const MainSplitterExtent& extent) {
    return {extent.columnsWidth / 4, extent.rowHeight / 2, extent.rowHeight / 2};
}

// size where it leaves both panes of use; else the size without a file.
int UsableSize(int size, int extent, int withoutFile) {
    return LeavesBothPanesUsable(size, extent) ? size : withoutFile;
}

void ApplySetting(const SettingKey& k, const std::string& value, const MainSplitterExtent& extent,
                  ViewSettings& settings) {
    const SplitterSizes withoutFile = SizesWithoutFile(extent);
    switch (k.kind) {
    case SettingKind::ColumnWidth:
        settings.ideal.columnWidth =
            UsableSize(SettingNumber(value), extent.columnsWidth, withoutFile.columnWidth);
        break;
    case SettingKind::RowIHeight:
        settings.ideal.rowIHeight =
            UsableSize(SettingNumber(value), extent.rowHeight, withoutFile.rowIHeight);
        break;
    case SettingKind::RowIIHeight:
        settings.ideal.rowIIHeight =
            UsableSize(SettingNumber(value), extent.rowHeight, withoutFile.rowIIHeight);
        break;
    case SettingKind::SubColumnWidth:
        if (settings.savedColumnWidths.size() < kSavedColumnWidthsSize) {
            const int width = SettingNumber(value);
            settings.savedColumnWidths.push_back(WidthInRange(width, extent.columnsWidth) ? width : 0);
        }
        break;
    case SettingKind::ColumnFlag:
        settings.columnFlags.push_back({kOptionalColumns[k.column].message, value == "true"});
        break;
    }
}

}  // namespace

void ReadSettingsLine(std::FILE* file, std::string& key, std::string& value) {
    key.clear();
    value.clear();
    int c;
    while ((c = platform::GetTextModeChar(file)) != EOF && c != '=') {
        if (c != ' ') Append(key, c);
    }
    if (c == EOF) return;
    for (c = platform::GetTextModeChar(file); c != EOF && c != '\n';
         c = platform::GetTextModeChar(file)) {
        if (c != ' ' && c != ';') Append(value, c);
    }
}

ViewSettings ReadViewSettings(const std::string& path, const MainSplitterExtent& extent) {
    ViewSettings settings;
    std::FILE* file = platform::OpenFile(path, "rb");
    if (!file) {
        settings.ideal = SizesWithoutFile(extent);
        return settings;
    }
    settings.fromFile = true;
    settings.ideal = {20, 30, 20};
    std::string key, value;
    for (;;) {
        ReadSettingsLine(file, key, value);
        const SettingKey* k = FindKey(key);
        if (!k) break;
        ApplySetting(*k, value, extent, settings);
    }
    std::fclose(file);
    return settings;
}

void ApplyColumnFlagLines(const std::vector<ColumnFlagLine>& lines,
                          const std::function<void(UINT message)>& sendToFrame) {
    for (const ColumnFlagLine& line : lines) {
        const OptionalColumn* column = OptionalColumnOfMessage(line.message);
        if (!column) continue;
        *column->shown = false;
        if (line.shown) sendToFrame(line.message);
    }
}

ColumnFlags CurrentColumnFlags() {
    ColumnFlags flags{};
    for (int c = 0; c < kOptionalColumnCount; ++c) {
        flags[static_cast<std::size_t>(c)] = *kOptionalColumns[c].shown;
    }
    return flags;
}

std::string ViewSettingsText(const SplitterSizes& current, const std::vector<int>& columnWidths,
                             const ColumnFlags& flags) {
    std::string text;
    auto line = [&text](const SettingKey& k, const std::string& value) {
        text += k.written;
        text += value;
        text += ";\n";
    };
    const int sizes[] = {current.columnWidth, current.rowIHeight, current.rowIIHeight};
    for (const SettingKey& k : Keys()) {
        switch (k.kind) {
        case SettingKind::ColumnWidth:
        case SettingKind::RowIHeight:
        case SettingKind::RowIIHeight:
            line(k, std::to_string(sizes[static_cast<int>(k.kind)]));
            break;
        case SettingKind::SubColumnWidth:
            for (int width : columnWidths) line(k, std::to_string(width));
            break;
        case SettingKind::ColumnFlag:
            line(k, flags[static_cast<std::size_t>(k.column)] ? "true" : "false");
            break;
        }
    }
    return text;
}

bool WriteSettingsFile(const std::string& path, const SplitterSizes& current,
                       const std::function<std::vector<int>()>& storeColumnWidths,
                       const ColumnFlags& flags) {
    // Written beside and put in its place: nothing under its name (a link, another name of a
    // user's file) is written through, and a write that fails leaves the old file.
    platform::ReplacementFile file(path);
    std::FILE* out = file.IsOpen() ? platform::OpenNativeFile(file.TempPath(), "wb") : nullptr;
    if (!out) return false;
    const std::vector<int> widths = storeColumnWidths ? storeColumnWidths() : std::vector<int>{};
    const std::string bytes = platform::ToTextMode(ViewSettingsText(current, widths, flags));
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    return std::fclose(out) == 0 && written && file.Commit();
}
