// The desktop's stand-in for the app's Java side: a browser does the sharing.
#include "platform/desktop/java_methods.h"

#include <cctype>
#include <cstdio>

#include "engine/app/application.h"
#include "engine/base/log.h"
#include "engine/native/java_bridge.h"

namespace platform {

namespace {

constexpr const char* kSocialClass = "com/quorvane/Marlowind/RedesSociales";
constexpr const char* kFacebookClass = "com/quorvane/Marlowind/FaceBook_Gestion";
// JNI signatures: one or two Java strings in, nothing returned. Together with the class and method
// names they identify a method to the bridge, so they have to match what the callers ask for.
constexpr const char* kOneString = "(Ljava/lang/String;)V";
constexpr const char* kTwoStrings = "(Ljava/lang/String;Ljava/lang/String;)V";

// Percent-encoding of everything but the unreserved characters, so that a text becomes one
// query value.
std::string urlEncode(const std::string& text) {
    std::string out;
    // Works byte by byte, so a UTF-8 kana of three bytes becomes three escapes: E3 81 82 gives
    // %E3%81%82. The bytes must be unsigned: std::isalnum is undefined for negative values other
    // than EOF, and a negative one would print as more than two hex digits.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two hex digits and the closing null.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        }
    }
    return out;
}

// A missing argument, or one that holds something other than a string, reads as empty text, so the
// handlers below need no checks of their own.
std::string textArgument(const std::vector<engine::JavaValue>& arguments, std::size_t index) {
    if (index >= arguments.size()) return "";
    const std::string* text = std::get_if<std::string>(&arguments[index]);
    return text ? *text : "";
}

bool isWebAddress(const std::string& text) { return text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0; }

void openURL(const std::string& url) {
    engine::Application* app = engine::Application::getInstance();
    // Without an application the request is logged and dropped.
    if (!app) {
        engine::logTagged("java", "no application to open %s", url.c_str());
        return;
    }
    app->openURL(url);
}

}  // namespace

void registerDesktopJavaMethods() {
    engine::JavaBridge::registerStaticMethod(kSocialClass, "openURL_Java", kOneString,
                                             [](const std::vector<engine::JavaValue>& args) {
                                                 // Passed on unencoded: this is a whole address
                                                 // already, and encoding would turn its colon and
                                                 // slashes into %3A and %2F.
                                                 openURL(textArgument(args, 0));
                                             });
    engine::JavaBridge::registerStaticMethod(kSocialClass, "publicarTwitter_Java", kOneString,
                                             [](const std::vector<engine::JavaValue>& args) {
                                                 // Encoded so that an & or # in the text stays part
                                                 // of the message instead of ending the query value.
                                                 openURL("https://twitter.com/intent/tweet?text=" +
                                                         urlEncode(textArgument(args, 0)));
                                             });
    // The page shares a link: the store link when one of the texts is a web address, else the
    // first text.
    engine::JavaBridge::registerStaticMethod(kFacebookClass, "openFaceBook_Java", kTwoStrings,
                                             [](const std::vector<engine::JavaValue>& args) {
                                                 const std::string first = textArgument(args, 0);
                                                 const std::string second = textArgument(args, 1);
                                                 // The second text wins only when it alone is a web
                                                 // address. A plain text followed by an address
                                                 // shares the address; two addresses, or two plain
                                                 // texts, share the first.
                                                 const std::string shared =
                                                     !isWebAddress(first) && isWebAddress(second) ? second : first;
                                                 openURL("https://www.facebook.com/sharer/sharer.php?u=" +
                                                         urlEncode(shared));
                                             });
}

}  // namespace platform
