// The five bridges to the app's Java side, and the desktop's stand-in for that side.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/base/log.h"
#include "engine/native/java_bridge.h"
#include "platform/desktop/java_methods.h"
#include "services/native_bridges.h"
#include "tests/support/engine_test.h"

namespace {

using engine::JavaBridge;
using engine::JavaValue;
using testing::ElementsAre;

// Calls the JNI_ functions and checks what reaches the other side. Some tests register recording
// methods under a class path, a method name and a signature, and read the calls back from calls_.
// The desktop tests register the real desktop methods instead and read the web addresses that
// arrive in opened. The method table and the URL opener are shared by the whole process, so the
// fixture clears both before and after each test.
constexpr const char* kSocial = "com/quorvane/Marlowind/RedesSociales";
constexpr const char* kFacebook = "com/quorvane/Marlowind/FaceBook_Gestion";
constexpr const char* kGame = "com/quorvane/Marlowind/Marlowind";

class TestApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// At namespace scope because the opener is set as the address of a free function, which has no
// fixture to write to. It therefore outlives a test and SetUp must empty it.
std::vector<std::string> opened;
bool recordOpen(const std::string& url) {
    opened.push_back(url);
    return true;
}

class NativeBridgesTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Starting from an empty table lets a test rely on a method being absent unless it
        // registered that method itself.
        JavaBridge::clear();
        opened.clear();
        engine::setUrlOpener(&recordOpen);
    }
    void TearDown() override {
        engine::setUrlOpener(nullptr);
        // The recording lambdas hold a pointer to this fixture, so they must be gone before it is
        // destroyed.
        JavaBridge::clear();
        EngineTest::TearDown();
    }
    // Registers a method that writes down its call.
    void record(const char* classPath, const char* method, const char* signature) {
        // The lambda keeps the method pointer, not a copy of the text, so callers must pass a
        // string that lives as long as the registration, such as a literal.
        JavaBridge::registerStaticMethod(classPath, method, signature, [this, method](const std::vector<JavaValue>& args) {
            std::string call = method;
            // A double is written with six decimals, so 12.5 becomes [12.500000], and an empty
            // string becomes []. An argument that is neither a double nor a string makes std::get
            // throw.
            for (const JavaValue& arg : args)
                call += " [" + (std::holds_alternative<double>(arg) ? std::to_string(std::get<double>(arg))
                                                                     : std::get<std::string>(arg)) + "]";
            calls_.push_back(call);
        });
    }

    std::vector<std::string> calls_;
};

TEST_F(NativeBridgesTest, EachBridgeCallsItsJavaMethodWithItsArguments) {
    record(kSocial, "openURL_Java", "(Ljava/lang/String;)V");
    record(kFacebook, "openFaceBook_Java", "(Ljava/lang/String;Ljava/lang/String;)V");
    record(kSocial, "publicarTwitter_Java", "(Ljava/lang/String;)V");
    // The signature is in JNI form: D is one double and V is no return value. It is part of the
    // lookup, so it must match the bridge's exactly.
    record(kGame, "scoreloop_LeaderboardsPublicar_Java", "(D)V");
    record(kGame, "scoreloop_Leaderboards_Java", "()V");
    JNI_OpenURL("https://example.org/");
    JNI_OpenFaceBookPublicar("texto", "https://example.org/app");
    JNI_OpenTwitterPublicar("");
    // A null text is expected to arrive as an empty string, just like the call above it.
    JNI_OpenTwitterPublicar(nullptr);
    JNI_OpenScoreloopPublicar(12.5);
    JNI_OpenScoreloopMostrar();
    EXPECT_THAT(calls_, ElementsAre("openURL_Java [https://example.org/]",
                                    "openFaceBook_Java [texto] [https://example.org/app]", "publicarTwitter_Java []",
                                    "publicarTwitter_Java []", "scoreloop_LeaderboardsPublicar_Java [12.500000]",
                                    "scoreloop_Leaderboards_Java"));
}

TEST_F(NativeBridgesTest, AMethodTheJavaSideLacksIsSkippedWithALogLine) {
    record(kSocial, "openURL_Java", "(Ljava/lang/Object;)V");  // another signature is another method
    engine::LogCapture log;
    JNI_OpenURL("https://example.org/");
    // Nothing at all is registered for this one, while the call before it finds its name under a
    // different signature. Both must end the same way, with one log line each.
    JNI_OpenScoreloopMostrar();
    EXPECT_TRUE(calls_.empty());
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.contains("scoreloop_Leaderboards_Java"));
}

TEST_F(NativeBridgesTest, TheDesktopSharesThroughWebPages) {
    TestApplication app;
    platform::registerDesktopJavaMethods();
    JNI_OpenURL("https://example.org/page");
    // The text must be percent-encoded, or its & would begin another query parameter. The á is two
    // bytes in UTF-8, C3 A1, and so becomes %C3%A1.
    JNI_OpenTwitterPublicar("Kana & más!");
    // These three calls cover which argument is shared: the link when the first is plain text, the
    // first when both are links, and the first again when the second is empty.
    JNI_OpenFaceBookPublicar("Juega", "https://example.org/store?id=1");
    JNI_OpenFaceBookPublicar("https://example.org/first", "https://example.org/second");
    JNI_OpenFaceBookPublicar("Juega", "");
    EXPECT_THAT(opened, ElementsAre("https://example.org/page",
                                    "https://twitter.com/intent/tweet?text=Kana%20%26%20m%C3%A1s%21",
                                    "https://www.facebook.com/sharer/sharer.php?u=https%3A%2F%2Fexample.org%2Fstore%3Fid%3D1",
                                    "https://www.facebook.com/sharer/sharer.php?u=https%3A%2F%2Fexample.org%2Ffirst",
                                    "https://www.facebook.com/sharer/sharer.php?u=Juega"));
}

TEST_F(NativeBridgesTest, TheDesktopHasNoLeaderboards) {
    platform::registerDesktopJavaMethods();
    engine::LogCapture log;
    JNI_OpenScoreloopPublicar(3);
    JNI_OpenScoreloopMostrar();
    EXPECT_TRUE(opened.empty());
    // One line for each of the two calls, so neither passes silently.
    EXPECT_EQ(log.lines().size(), 2u);
}

}  // namespace
