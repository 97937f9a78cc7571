/*
 * Checks the host that records calls, and how a host is installed, replaced and ended. The fixture
 * loads a scene holding one receiver; tests make calls through NativeHost::current() and then
 * inspect the recorded list or the messages the receiver collected. Calls are recorded at once,
 * while answers wait for the next engine frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/host/HostSystem.h"
#include "engine/host/NativeHost.h"
#include "engine/host/NoneHost.h"
#include "engine/host/RecordingHost.h"

namespace vt {
namespace {

class Receiver : public Behaviour {
public:
    std::vector<std::string> got;
    bool OnMessage(std::string_view method, std::string_view text) override {
        // Method and text are joined as "method:text", so one vector comparison checks names,
        // contents and order together.
        got.push_back(std::string(method) + ":" + std::string(text));
        return true;
    }
};

struct HostFixture : ::testing::Test {
    Engine engine;
    Receiver* receiver = nullptr;
    void SetUp() override {
        // The step stores the receiver's address when it runs. SetUp loads the scene at once, so
        // the pointer is set before a test body starts.
        engine.registerScene("s", [this](SceneBuild& b) {
            b.step([this] { receiver = GameObject::create("AndroidManager")->addComponent<Receiver>(); });
        });
        ASSERT_TRUE(engine.loadSceneNow("s"));
    }
    void frame() { engine.frame(1.0 / 60.0); }
};

TEST_F(HostFixture, WithNoHostInstalledEveryCallGoesToTheNullHost) {
    EXPECT_STREQ(NativeHost::current().kind(), "none");
    NativeHost::current().callActivity("internalVibrate");
    EXPECT_FALSE(NativeHost::current().askIOS("ActivateIsProductAvailable"));
}

TEST_F(HostFixture, RecordsEveryCallWithItsSideNameAndArgument) {
    // install() takes ownership of the host and returns it as the base type. The cast gets back
    // the recording functions, and the reference is good for as long as this host stays installed.
    auto& host = static_cast<RecordingHost&>(NativeHost::install(engine, std::make_unique<RecordingHost>()));
    EXPECT_EQ(&NativeHost::current(), &host);
    const int board[] = {2, 1234};
    NativeHost::current().callActivity("internalVibrate");
    NativeHost::current().callActivity("internalBuyItem", "product");
    // An int array travels as one argument, and describe() prints it in braces: ({2, 1234}).
    NativeHost::current().callActivity("internalUpdateLeaderBoard", board);
    NativeHost::current().callIOS("ActivateRateButton");
    NativeHost::current().callIOS("ActivateOnShowDialoge", "Hello");
    const std::vector<HostCall> expected = {
        HostCall::android("internalVibrate"), HostCall::android("internalBuyItem", "product"),
        HostCall::android("internalUpdateLeaderBoard", board), HostCall::ios("ActivateRateButton"),
        HostCall::ios("ActivateOnShowDialoge", "Hello")};
    EXPECT_EQ(host.calls(), expected);
    EXPECT_EQ(host.calls()[2].describe(), "Android internalUpdateLeaderBoard({2, 1234})");
    EXPECT_EQ(host.calls()[4].describe(), "iOS ActivateOnShowDialoge(\"Hello\")");
    EXPECT_EQ(host.callsNamed("internalBuyItem").size(), 1u);
}

TEST_F(HostFixture, QuestionsAnswerWhatTheTestSet) {
    auto& host = static_cast<RecordingHost&>(NativeHost::install(engine, std::make_unique<RecordingHost>()));
    // A question with no answer set comes back false, yet it is still recorded, which is why two
    // calls are counted below.
    EXPECT_FALSE(NativeHost::current().askIOS("ActivateIsProductAvailable"));
    host.setAnswer("ActivateIsProductAvailable", true);
    EXPECT_TRUE(NativeHost::current().askIOS("ActivateIsProductAvailable"));
    EXPECT_EQ(host.callsNamed("ActivateIsProductAvailable").size(), 2u);
}

TEST_F(HostFixture, AnswersReachTheReceiverAtTheNextFrame) {
    auto& host = static_cast<RecordingHost&>(NativeHost::install(engine, std::make_unique<RecordingHost>()));
    // The handler runs during callActivity(), so its answer is queued ahead of the one given
    // directly afterwards. The receiver must then get them in that order.
    host.respond("internalCheckSmallPhone", [&host](const HostCall&) { host.answer("currentDeviceSize", "5.5"); });
    NativeHost::current().callActivity("internalCheckSmallPhone");
    host.answer("didAdsCacheReadyState", "1");
    EXPECT_TRUE(receiver->got.empty());
    frame();
    EXPECT_EQ(receiver->got, (std::vector<std::string>{"currentDeviceSize:5.5", "didAdsCacheReadyState:1"}));
}

TEST_F(HostFixture, InstallingReplacesTheHostAndCanPresentAPhone) {
    // The platform is global and outlives the engine, so it is saved here and restored at the end
    // for later tests.
    const RuntimePlatform before = Application::platform();
    NativeHost::install(engine, std::make_unique<RecordingHost>(RuntimePlatform::IPhone));
    EXPECT_EQ(Application::platform(), RuntimePlatform::IPhone);
    NativeHost::install(engine, std::make_unique<NoneHost>());
    EXPECT_STREQ(NativeHost::current().kind(), "none");
    ASSERT_NE(engine.system<HostSystem>(), nullptr);
    Application::setPlatform(before);
}

// The inner scope ends the engine first. After that current() must fall back to the null host and
// not keep pointing at the one that died with the engine.
TEST(HostLifetime, AHostEndsWithItsEngine) {
    {
        Engine engine;
        NativeHost::install(engine, std::make_unique<RecordingHost>());
        EXPECT_STREQ(NativeHost::current().kind(), "recording");
    }
    EXPECT_STREQ(NativeHost::current().kind(), "none");
}

}  // namespace
}  // namespace vt
