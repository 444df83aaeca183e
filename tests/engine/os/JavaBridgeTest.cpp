#include "engine/core/Log.h"
#include "engine/os/JavaBridge.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <type_traits>

using namespace engine;

namespace {

using Kind = JavaValue::Kind;
using Args = std::vector<JavaValue>;

// A callback interface implemented on our side, as the SDK implements the plugin's listeners.
struct Listener : JavaProxy {
    std::mutex mutex;
    std::vector<int> totals;
    std::vector<std::thread::id> threads;
    Listener() : JavaProxy("com.example.IOnCounter") {
        Method("OnChanged", {Kind::Int}, [this](const Args& a) {
            std::lock_guard lock(mutex);
            totals.push_back(a[0].AsInt());
            threads.push_back(std::this_thread::get_id());
            return JavaValue();
        });
    }
};

// A native class as the desktop plugin registers it.
struct Counter : JavaInstance {
    int total;
    std::shared_ptr<JavaProxy> listener;
    Counter(int start, std::shared_ptr<JavaProxy> l) : JavaInstance("com.example.Counter"), total(start), listener(std::move(l)) {
        Method("Add", {Kind::Int}, [this](const Args& a) { return JavaValue(total += a[0].AsInt()); });
        Method("Scale", {Kind::Int}, [this](const Args& a) { return JavaValue(total * a[0].AsInt()); });
        Method("Scale", {Kind::Float}, [this](const Args& a) { return JavaValue(total * a[0].AsFloat()); });
        Method("Label", {}, [this](const Args&) { return JavaValue("total " + std::to_string(total)); });
        Method("Notify", {}, [this](const Args&) { return listener->Call("OnChanged", {total}); });
        Method("Fail", {}, [](const Args&) -> JavaValue { throw std::runtime_error("native failure"); });
    }
};

// Keeps what it was given: an object argument and the boxed activity.
struct Holder : JavaInstance {
    JavaObject held;
    explicit Holder(JavaObject o) : JavaInstance("com.example.Holder"), held(std::move(o)) {
        Method("Held", {}, [this](const Args&) { return JavaValue(held); });
    }
};

class JavaBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        JavaBridge::Reset();
        JavaBridge::RegisterClass("com.example.Counter", {Kind::Int, Kind::Proxy}, [](const Args& a) {
            return std::make_shared<Counter>(a[0].AsInt(), a[1].AsProxy());
        });
        JavaBridge::RegisterClass("com.example.Holder", {Kind::Object},
                                  [](const Args& a) { return std::make_shared<Holder>(a[0].AsObject()); });
        Log::ClearHistory();
    }
    void TearDown() override { JavaBridge::Reset(); }

    std::shared_ptr<Listener> m_listener = std::make_shared<Listener>();
};

}  // namespace

TEST_F(JavaBridgeTest, BoxedValuesKeepTheirKind) {
    static_assert(!std::is_convertible_v<int*, JavaValue>, "a pointer never boxes as a boolean");
    struct Case {
        const char* name;
        JavaValue value;
        Kind kind;
    };
    const Case cases[] = {
        {"null", JavaValue(), Kind::Null},
        {"int", 3, Kind::Int},
        {"bool", true, Kind::Bool},
        {"float", 2.5f, Kind::Float},
        {"double literal", 2.5, Kind::Float},
        {"text literal", "id", Kind::String},
        {"string", std::string("id"), Kind::String},
        {"object", JavaBridge::GetStatic(JavaBridge::kPlayerClass, "currentActivity").AsObject(), Kind::Object},
        {"null object", JavaObject(), Kind::Null},
        {"proxy", m_listener, Kind::Proxy},
        {"null proxy", std::shared_ptr<Listener>(), Kind::Null},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value.kind(), c.kind) << c.name;

    EXPECT_EQ(JavaValue(3).AsFloat(), 3.f) << "an int widens to a float, as in Java";
    EXPECT_EQ(JavaValue("3").AsInt(), 0);
    EXPECT_EQ(JavaValue(3).AsString(), "");
    EXPECT_FALSE(JavaValue(1).AsBool());
    EXPECT_TRUE(JavaValue(3).AsObject().IsNull());
    EXPECT_EQ(JavaValue(m_listener).AsProxy(), m_listener);
}

TEST_F(JavaBridgeTest, ObjectsAreMadeByClassNameAndAnswerCallsByName) {
    JavaObject counter = JavaBridge::New("com.example.Counter", {7, m_listener});
    ASSERT_FALSE(counter.IsNull());
    EXPECT_EQ(counter.ClassName(), "com.example.Counter");
    EXPECT_EQ(counter.Call("Add", {5}).AsInt(), 12);
    EXPECT_EQ(counter.Call("Label").AsString(), "total 12");

    JavaValue byInt = counter.Call("Scale", {2});
    JavaValue byFloat = counter.Call("Scale", {0.5f});
    EXPECT_EQ(byInt.kind(), Kind::Int) << "the overload is picked by the argument kinds";
    EXPECT_EQ(byInt.AsInt(), 24);
    EXPECT_EQ(byFloat.kind(), Kind::Float);
    EXPECT_FLOAT_EQ(byFloat.AsFloat(), 6.f);
    ASSERT_NE(counter.As<Counter>(), nullptr);
    EXPECT_EQ(counter.As<Counter>()->total, 12);
    EXPECT_EQ(counter.As<Holder>(), nullptr);
    EXPECT_FALSE(Log::Contains("JavaBridge"));
}

TEST_F(JavaBridgeTest, StaticFieldsAndThePlayersActivity) {
    JavaObject activity = JavaBridge::GetStatic(JavaBridge::kPlayerClass, "currentActivity").AsObject();
    ASSERT_FALSE(activity.IsNull());
    EXPECT_EQ(activity.ClassName(), "android.app.Activity");

    JavaObject holder = JavaBridge::New("com.example.Holder", {activity});
    EXPECT_EQ(holder.Call("Held").AsObject().instance(), activity.instance()) << "objects pass through unchanged";

    JavaBridge::RegisterStatic("com.example.Build", "MODEL", "Desk 1");
    EXPECT_EQ(JavaBridge::GetStatic("com.example.Build", "MODEL").AsString(), "Desk 1");
    JavaBridge::RegisterStatic("com.example.Build", "MODEL", "Desk 2");
    EXPECT_EQ(JavaBridge::GetStatic("com.example.Build", "MODEL").AsString(), "Desk 2");

    JavaBridge::Reset();
    EXPECT_TRUE(JavaBridge::GetStatic("com.example.Build", "MODEL").IsNull());
    EXPECT_FALSE(JavaBridge::HasClass("com.example.Counter"));
    EXPECT_FALSE(JavaBridge::GetStatic(JavaBridge::kPlayerClass, "currentActivity").IsNull());
}

TEST_F(JavaBridgeTest, ProxyCallbacksRunOnTheCallersThread) {
    JavaObject counter = JavaBridge::New("com.example.Counter", {1, m_listener});
    counter.Call("Notify");
    std::thread::id worker;
    std::thread t([&] {
        worker = std::this_thread::get_id();
        counter.Call("Add", {2});
        counter.Call("Notify");
    });
    t.join();
    EXPECT_EQ(m_listener->totals, (std::vector<int>{1, 3}));
    ASSERT_EQ(m_listener->threads.size(), 2u);
    EXPECT_EQ(m_listener->threads[0], std::this_thread::get_id());
    EXPECT_EQ(m_listener->threads[1], worker);

    // A proxy may answer every call itself, as a switch on the method name.
    struct Recorder : JavaProxy {
        std::vector<std::string> calls;
        Recorder() : JavaProxy("com.example.IOnClient") {}
        JavaValue Invoke(const std::string& method, const std::vector<JavaValue>& args) override {
            if (method != "OnGetClientID") return JavaProxy::Invoke(method, args);
            calls.push_back(method + " " + std::to_string(args[0].AsInt()) + " " + args[1].AsString());
            return {};
        }
    };
    auto recorder = std::make_shared<Recorder>();
    JavaValue boxed = recorder;
    boxed.AsProxy()->Call("OnGetClientID", {1, "client-7"});
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"OnGetClientID 1 client-7"});
    EXPECT_TRUE(boxed.AsProxy()->Call("OnOther").IsNull());
    EXPECT_TRUE(Log::Contains("JavaBridge: com.example.IOnClient has no method OnOther"));
}

TEST_F(JavaBridgeTest, UnknownOrMisfittingCallsAreLoggedAndGiveNull) {
    JavaBridge::RegisterClass("com.example.Throws", {}, [](const Args&) -> std::shared_ptr<JavaInstance> {
        throw std::runtime_error("no network");
    });
    JavaBridge::RegisterClass("com.example.Empty", {}, [](const Args&) { return std::shared_ptr<JavaInstance>(); });
    JavaObject counter = JavaBridge::New("com.example.Counter", {1, m_listener});
    struct Case {
        const char* log;
        std::function<JavaValue()> act;
    };
    const Case cases[] = {
        {"JavaBridge.New: no class com.example.Missing",
         [] { return JavaValue(JavaBridge::New("com.example.Missing")); }},
        {"JavaBridge.New: com.example.Counter takes (int, Proxy), not (String)",
         [] { return JavaValue(JavaBridge::New("com.example.Counter", {"7"})); }},
        {"JavaBridge.New: com.example.Throws failed: no network",
         [] { return JavaValue(JavaBridge::New("com.example.Throws")); }},
        {"JavaBridge.New: com.example.Empty made no object", [] { return JavaValue(JavaBridge::New("com.example.Empty")); }},
        {"JavaBridge: com.example.Counter has no method Nope", [&] { return counter.Call("Nope"); }},
        {"JavaBridge: com.example.Counter.Add takes (int), not (boolean)", [&] { return counter.Call("Add", {true}); }},
        {"JavaBridge: com.example.Counter.Add takes (int), not (int, int)", [&] { return counter.Call("Add", {1, 2}); }},
        {"JavaBridge: com.example.Counter.Fail failed: native failure", [&] { return counter.Call("Fail"); }},
        {"JavaBridge: Add called on a null object", [] { return JavaObject().Call("Add", {1}); }},
        {"JavaBridge: com.example.IOnCounter.OnChanged takes (int), not (String)",
         [&] { return m_listener->Call("OnChanged", {"1"}); }},
        {"JavaBridge.GetStatic: no static field com.example.Build.MODEL",
         [] { return JavaBridge::GetStatic("com.example.Build", "MODEL"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log);
        Log::ClearHistory();
        EXPECT_TRUE(c.act().IsNull());
        EXPECT_TRUE(Log::Contains(c.log));
    }
    EXPECT_EQ(counter.As<Counter>()->total, 1) << "refused calls change nothing";
    EXPECT_TRUE(m_listener->totals.empty());
}
