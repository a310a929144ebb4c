/*
 * Forwards plain C calls to static Java methods. Each exported function passes a class path, a
 * method name, a JNI signature and its arguments to one helper, which looks the method up and
 * calls it. The name and signature must match the Java declaration exactly, or the lookup finds
 * nothing.
 */
#include "services/native_bridges.h"

#include <string>
#include <vector>

#include "engine/native/java_bridge.h"

namespace {

constexpr const char* kSocialClass = "com/quorvane/Marlowind/RedesSociales";
constexpr const char* kFacebookClass = "com/quorvane/Marlowind/FaceBook_Gestion";
constexpr const char* kGameClass = "com/quorvane/Marlowind/Marlowind";

// Building a std::string from a null pointer is undefined, so null is replaced before the
// conversion.
std::string text(const char* utf8) { return utf8 ? utf8 : ""; }

// A method the Java side lacks is reported by the bridge and skipped.
void callStaticVoid(const char* classPath, const char* method, const char* signature,
                    const std::vector<engine::JavaValue>& arguments) {
    if (const engine::JavaStaticMethod* body = engine::JavaBridge::getStaticMethod(classPath, method, signature))
        (*body)(arguments);
}

}  // namespace

extern "C" {

void JNI_OpenURL(const char* url) {
    callStaticVoid(kSocialClass, "openURL_Java", "(Ljava/lang/String;)V", {text(url)});
}

void JNI_OpenFaceBookPublicar(const char* first, const char* second) {
    // The argument list must agree with the signature in number, order and type: two strings here.
    callStaticVoid(kFacebookClass, "openFaceBook_Java", "(Ljava/lang/String;Ljava/lang/String;)V",
                   {text(first), text(second)});
}

void JNI_OpenTwitterPublicar(const char* message) {
    callStaticVoid(kSocialClass, "publicarTwitter_Java", "(Ljava/lang/String;)V", {text(message)});
}

void JNI_OpenScoreloopPublicar(double score) {
    callStaticVoid(kGameClass, "scoreloop_LeaderboardsPublicar_Java", "(D)V", {score});
}

void JNI_OpenScoreloopMostrar() { callStaticVoid(kGameClass, "scoreloop_Leaderboards_Java", "()V", {}); }

}  // extern "C"
