#pragma once
// Cutting a text into pieces at delimiters, as the folder import reads its file. Free of Qt.
#include <string>
#include <string_view>
#include <vector>

// Appends the pieces of text to pieces. With any, each character of delimiters is a delimiter
// and a run of them counts as one: final delimiters give no empty piece, one at the very start
// gives an empty first piece. Without any, the whole delimiters text is the delimiter and
// every one separates two pieces, empty ones included. With dropBlanks, blanks (' ') at the
// end of a piece that a delimiter ends are left out, and blanks after a delimiter are skipped
// short of the text's last character; the blanks before the first piece and after the last
// stay. An empty text gives one empty piece.
void SplitString(std::vector<std::string>& pieces, std::string_view text,
                 std::string_view delimiters, bool any, bool dropBlanks);
