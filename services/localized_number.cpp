/*
 * Fills a number into a localized text by search and replace, resuming each search after the
 * digits just inserted.
 */
#include "services/localized_number.h"

#include "services/localized_string.h"

std::string LocalizedWithNumber(const char* key, int number) {
    std::string text = LocalizedString(key);
    const std::string digits = std::to_string(number);
    for (std::size_t at = text.find("%d"); at != std::string::npos; at = text.find("%d", at + digits.size()))
        text.replace(at, 2, digits);
    return text;
}
