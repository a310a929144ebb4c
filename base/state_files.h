#pragma once
// Small named text values in "<writable dir><state>.plist"; "-1" reads as missing.
#include <string>

void writeState(std::string state, std::string key, std::string value);
std::string readState(std::string state, std::string key);
