#include "engine/base/log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

#if defined(__EMSCRIPTEN__)
#include <emscripten/console.h>
#endif

namespace engine {

void deliverLogLine(const std::string& line);

namespace {

constexpr const char* GAME_TAG = "kana";

// Work preloaded on worker threads logs too: delivering a line and starting or ending a
// capture take turns.
std::mutex& logMutex() {
    static std::mutex mutex;
    return mutex;
}

// The innermost live capture; each capture remembers the one it encloses.
LogCapture*& currentCapture() {
    static LogCapture* capture = nullptr;
    return capture;
}

// A browser's standard error goes out a character at a time through its terminal emulation
// (half a millisecond for the few lines before the first frame); its console takes a line whole.
void writeOut(const std::string& line) {
#if defined(__EMSCRIPTEN__)
    emscripten_console_log(line.c_str());
#else
    std::fprintf(stderr, "%s\n", line.c_str());
#endif
}

std::string formatted(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0) return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

void writeLine(const char* tag, const char* format, va_list args) {
    deliverLogLine(std::string(tag) + ": " + formatted(format, args));
}

}  // namespace

void deliverLogLine(const std::string& line) {
    const std::lock_guard<std::mutex> lock(logMutex());
    writeOut(line);
    // Nested captures all see the line, so a test's own capture does not hide it from a fixture's.
    for (LogCapture* capture = currentCapture(); capture; capture = capture->previous_) capture->lines_.push_back(line);
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeLine(GAME_TAG, format, args);
    va_end(args);
}

void logTagged(const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeLine(tag, format, args);
    va_end(args);
}

LogCapture::LogCapture() {
    const std::lock_guard<std::mutex> lock(logMutex());
    previous_ = currentCapture();
    currentCapture() = this;
}

LogCapture::~LogCapture() {
    const std::lock_guard<std::mutex> lock(logMutex());
    currentCapture() = previous_;
}

std::vector<std::string> LogCapture::lines() const {
    const std::lock_guard<std::mutex> lock(logMutex());
    return lines_;
}

void LogCapture::clear() {
    const std::lock_guard<std::mutex> lock(logMutex());
    lines_.clear();
}

bool LogCapture::contains(const std::string& fragment) const {
    const std::lock_guard<std::mutex> lock(logMutex());
    for (const std::string& line : lines_) {
        if (line.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace engine
