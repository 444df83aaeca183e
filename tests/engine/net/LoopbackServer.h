#pragma once
// The system's cpp-httplib is a compiled library built with TLS support; its header has to be
// read with the same switch.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#include <httplib.h>

#include "engine/net/HttpClient.h"
#include "engine/testing/Sim.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace nettest {

// An httplib server on an ephemeral 127.0.0.1 port, answering from a background thread.
class LoopbackServer {
public:
    explicit LoopbackServer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
        : m_server(std::move(server)) {}
    ~LoopbackServer() { Stop(); }

    httplib::Server& http() { return *m_server; }

    void Start() {
        m_port = m_server->bind_to_any_port("127.0.0.1");
        ASSERT_GT(m_port, 0);
        m_thread = std::thread([this] { m_server->listen_after_bind(); });
        while (!m_server->is_running()) std::this_thread::yield();  // stop() before this would be lost
    }
    void Stop() {
        if (!m_thread.joinable()) return;
        m_server->stop();
        m_thread.join();
    }
    std::string Url(const std::string& path, const std::string& scheme = "http",
                    const std::string& host = "127.0.0.1") const {
        return scheme + "://" + host + ":" + std::to_string(m_port) + path;
    }

private:
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
};

// A Sim and a loopback server; requests are driven by Sim frames, whose Poll() runs in
// World::Frame.
class NetTest : public ::testing::Test {
protected:
    explicit NetTest(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
        : server(std::move(server)) {}

    void TearDown() override {
        engine::HttpClient::Shutdown();
        {
            std::lock_guard lock(m_mutex);
            m_released = true;
        }
        m_cv.notify_all();
        server.Stop();
    }

    // Frames run without pacing here, so each frame also waits briefly for the sockets.
    bool Finish(const std::shared_ptr<engine::HttpRequest>& r, float timeoutSeconds = 30.f) {
        return sim.RunUntil([&] {
            engine::HttpClient::WaitForActivity(5);
            return r->done();
        }, timeoutSeconds);
    }

    // Holds a server handler until the test ends: a server that answers late.
    void HoldReply() {
        std::unique_lock lock(m_mutex);
        m_cv.wait_for(lock, std::chrono::seconds(10), [this] { return m_released; });
    }

    engine::testing::Sim sim;
    LoopbackServer server;

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_released = false;
};

}  // namespace nettest
