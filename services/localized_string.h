#pragma once
// Text by key from the localization file of the device's language; the key itself when absent.
#include <string>

std::string LocalizedString(const char* key);
