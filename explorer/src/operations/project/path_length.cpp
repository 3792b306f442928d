/*
 * Asks in a yes/no box whether to go on with a path longer than kRecommendedPathLength, filling
 * the question with snprintf.
 */
#include "operations/project/path_length.h"

#include <cstdio>

#include "framework/prompts.h"

bool CheckPathLength(const std::string& path, const std::string& location,
                     const std::string& proceed, const std::string& otherwise) {
    if (path.size() <= kRecommendedPathLength) return true;
    // 512 bytes cover the fixed text and both numbers, and the three strings get their full length
    // on top, so the text is not cut short.
    std::string text(512 + location.size() + proceed.size() + otherwise.size(), '\0');
    const int length = std::snprintf(
        text.data(), text.size(),
        "De totale lengte van het bestandspad voor de %s locatie van NUV is te lang (%d karakters, "
        "maximaal %d karakters wordt aanbevolen) wat kan leiden tot problemen bij het toevoegen "
        "van bestanden.\n\nWilt u het NUV toch %s druk op <JA>, wilt u %s druk op <NEE>.\n\n",
        location.c_str(), static_cast<int>(path.size()), static_cast<int>(kRecommendedPathLength),
        proceed.c_str(), otherwise.c_str());
    // snprintf answers the length it wrote, or a negative number on failure. The buffer is trimmed
    // to that length, or emptied on failure.
    text.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return fw::ShowMessageBox(text, MB_YESNO) == IDYES;
}
