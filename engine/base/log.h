#pragma once
// The debug log: printf-style lines with a tag, written to standard error.
#include <string>
#include <vector>

namespace engine {

#if defined(__GNUC__)
#define ENGINE_PRINTF(fmt_index, first_arg) __attribute__((format(printf, fmt_index, first_arg)))
#else
#define ENGINE_PRINTF(fmt_index, first_arg)
#endif

// A line under the game's tag ("kana").
void log(const char* format, ...) ENGINE_PRINTF(1, 2);
// A line under a tag of its own, e.g. "main", "audio", "files".
void logTagged(const char* tag, const char* format, ...) ENGINE_PRINTF(2, 3);

// Tests capture the lines instead of (as well as) reading stderr. Lines logged on any thread
// while the capture lives are caught, so reading them takes the same lock as adding one.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    std::vector<std::string> lines() const;  // "tag: text"
    bool contains(const std::string& fragment) const;
    void clear();

private:
    friend void deliverLogLine(const std::string& line);
    std::vector<std::string> lines_;
    LogCapture* previous_;
};

}  // namespace engine
