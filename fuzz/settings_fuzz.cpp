// Any bytes as the view-settings file: every size read is the preset of a missing key or leaves
// both panes it divides room to be used, and every column width is a width the list can show,
// or none.
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "operations/opening/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = nuvfuzz::ScratchFolder() + "settings.ini";
    platform::WriteBinaryFile(path, nuvfuzz::Bytes(data, size));
    const MainSplitterExtent extent{1200, 601};
    const ViewSettings settings = ReadViewSettings(path, extent);
    using nuvfuzz::Check;
    Check(settings.fromFile, "the file is read");
    const SplitterSizes& ideal = settings.ideal;
    auto presetOrUsable = [](int size, int preset, int extent) {
        return size == preset ||
               (size >= kSmallestUsablePaneSize && extent - size >= kSmallestUsablePaneSize);
    };
    Check(presetOrUsable(ideal.columnWidth, 20, extent.columnsWidth), "left column usable");
    Check(presetOrUsable(ideal.rowIHeight, 30, extent.rowHeight), "left upper row usable");
    Check(presetOrUsable(ideal.rowIIHeight, 20, extent.rowHeight), "right upper row usable");
    Check(settings.savedColumnWidths.size() <= kSavedColumnWidthsSize, "widths fit the list");
    for (int width : settings.savedColumnWidths) {
        Check(width >= 0 && width <= extent.columnsWidth, "a width the list can show, or none");
    }
    return 0;
}
