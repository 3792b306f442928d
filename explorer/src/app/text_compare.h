#pragma once
// Comparing texts without regard to the letter case of ASCII letters.
#include <string_view>

bool EqualsIgnoringCase(std::string_view a, std::string_view b);
