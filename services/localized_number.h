#pragma once
// A localized text with a number in it: every "%d" of the key's text becomes `number`. The
// text is never used as a printf format, so a damaged file cannot make it read past its end.
#include <string>

std::string LocalizedWithNumber(const char* key, int number);
