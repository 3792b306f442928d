// Any bytes as the view-settings file: every size read fits the window and every column width
// is a width the list can show, or none.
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
    Check(ideal.columnWidth >= 1 && ideal.columnWidth < extent.columnsWidth, "left column fits");
    Check(ideal.rowIHeight >= 1 && ideal.rowIHeight < extent.rowHeight, "left upper row fits");
    Check(ideal.rowIIHeight >= 1 && ideal.rowIIHeight < extent.rowHeight, "right upper row fits");
    Check(settings.savedColumnWidths.size() <= kSavedColumnWidthsSize, "widths fit the list");
    for (int width : settings.savedColumnWidths) {
        Check(width >= 0 && width <= extent.columnsWidth, "a width the list can show, or none");
    }
    return 0;
}
