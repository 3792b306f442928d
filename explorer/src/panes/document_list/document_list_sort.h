#pragma once
// The three orders in which the document list sorts a column's cells. Each comparison answers
// below 0 when a comes first, 0 when they are equal, above 0 when b comes first.
#include <string>

enum class SortOrder { Text, Number, Date };

// "Bestandsgrootte" by number, "Datum creatie" and "Datum laatste aanpassing" by date, every
// other caption by text.
SortOrder SortOrderOfColumn(const std::string& caption);

// Byte by byte as unsigned values; a text before a longer one that starts with it.
int CompareAsText(const std::string& a, const std::string& b);
// The decimal value of at most the first 24 characters, each taken as value * 10 + (c - '0')
// without a check for digits, in 32-bit two's-complement arithmetic.
int CompareAsNumber(const std::string& a, const std::string& b);
// Date-time texts "Sun Mar 09 10:00:00 2014": year, month, day, then the time; an empty text
// after every other.
int CompareAsDate(const std::string& a, const std::string& b);

int CompareCells(SortOrder order, const std::string& a, const std::string& b);
