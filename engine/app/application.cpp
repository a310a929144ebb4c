#include "engine/app/application.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "engine/base/log.h"

namespace engine {

namespace {

Application* currentApplication = nullptr;
std::string languageOverride;

// "es_ES.UTF-8" -> "es"; a locale that names no language ("C", "POSIX", "") -> "en".
std::string languageOfLocale(const std::string& locale) {
    std::string language;
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (language.size() < 2 || language == "posix") return "en";
    return language.substr(0, 2);
}

std::string localeFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return "";
}

// http(s) and mailto only: other schemes (file:, javascript:, custom handlers) could make the
// opener run or reveal something local. Control characters are never part of a valid URL.
bool isOpenableURL(const std::string& url) {
    for (char c : url)
        if (std::iscntrl(static_cast<unsigned char>(c))) return false;
    std::string scheme;
    for (char c : url.substr(0, url.find(':')))
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string rest = url.size() > scheme.size() ? url.substr(scheme.size() + 1) : "";
    if (scheme == "http" || scheme == "https") return rest.size() > 2 && rest.compare(0, 2, "//") == 0;
    return scheme == "mailto" && !rest.empty();
}

// Starts "xdg-open URL" with the URL as its one argument and no shell. The opener is started
// from a short-lived middle child, so it is adopted by init and never left as a zombie, and the
// frame loop does not wait for it. A close-on-exec pipe reports whether exec succeeded.
bool openWithSystemOpener(const std::string& url) {
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return false;
    char* const argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
    const pid_t middle = fork();
    if (middle == 0) {
        const pid_t opener = fork();
        if (opener == 0) {
            // The opener must not read the runner's script from stdin or print into its output.
            const int devNull = open("/dev/null", O_RDWR);
            if (devNull >= 0) {
                dup2(devNull, STDIN_FILENO);
                dup2(devNull, STDOUT_FILENO);
            }
            execvp(argv[0], argv);
            const int error = errno;
            (void)!write(report[1], &error, sizeof error);
            _exit(127);
        }
        _exit(opener > 0 ? 0 : 1);
    }
    close(report[1]);
    if (middle < 0) {
        close(report[0]);
        return false;
    }
    int status = 0;
    while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    int execError = 0;
    ssize_t got = 0;
    while ((got = read(report[0], &execError, sizeof execError)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    // End of file on the pipe: the exec went through.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && got == 0;
}

UrlOpener urlOpener = &openWithSystemOpener;

}  // namespace

Application::Application() { currentApplication = this; }

Application::~Application() {
    if (currentApplication == this) currentApplication = nullptr;
}

Application* Application::getInstance() { return currentApplication; }

std::string Application::getCurrentLanguageCode() const {
    return languageOfLocale(languageOverride.empty() ? localeFromEnvironment() : languageOverride);
}

void Application::setLanguageOverride(const std::string& code) { languageOverride = code; }

bool Application::openURL(const std::string& url) {
    if (!isOpenableURL(url)) {
        logTagged("app", "not opening \"%s\": only http, https and mailto addresses are opened", url.c_str());
        return false;
    }
    const bool opened = urlOpener(url);
    if (opened)
        logTagged("app", "opened URL %s", url.c_str());
    else
        logTagged("app", "could not open URL %s", url.c_str());
    return opened;
}

void setUrlOpener(UrlOpener opener) { urlOpener = opener ? opener : &openWithSystemOpener; }

}  // namespace engine
