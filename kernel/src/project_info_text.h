#pragma once
// The project-info texts as the store's header comments hold them. A text is written so that
// its comment stays well-formed XML and ends at its closing quote: '&', '<' and '"' become
// &amp;, &lt; and &quot;, and a '-' after a '-' or at the text's end, and every control
// character but the tab, become a character reference (&#45;). Reading turns these references
// back; any other '&' is read as it stands, so texts written before keep their bytes.
#include <optional>
#include <string>
#include <string_view>

namespace NUVKernel::detail {

// The longest text between a '&' and its ';' that a reference of these texts has ("#255").
constexpr std::size_t kLongestProjectInfoReference = 4;

std::string EscapeProjectInfo(std::string_view text);

// The character that the reference with this name (the text between '&' and ';') stands for;
// none when it is no reference of these texts.
std::optional<char> ProjectInfoReference(std::string_view name);

}  // namespace NUVKernel::detail
