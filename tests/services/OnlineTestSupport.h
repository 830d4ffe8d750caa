#pragma once
// Servers for the online tests, all on 127.0.0.1 at a free port: a scripted one that answers
// every request with the bytes a test gives it (or never answers), and the reference PHP
// server started from the source tree. Waits are on events with bounded timeouts, never sleeps.
#include "engine/HttpClient.h"
#include "engine/World.h"

#include <arpa/inet.h>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace onlinetest {

// Steps the world (waiting on network activity between frames) until `done` holds or
// `seconds` of real time have gone. False on timeout.
template <class P> bool PumpUntil(engine::World& world, P done, double seconds = 10.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        engine::HttpClient::Get().WaitForActivity(20);
        world.Step(1.0f / 60.0f);
    }
    return true;
}

// Steps until no transfer is left, then one more frame so the routines see their replies.
inline bool PumpUntilIdle(engine::World& world, double seconds = 10.0) {
    world.Step(1.0f / 60.0f);
    const bool idle = PumpUntil(
        world, [] { return engine::HttpClient::Get().InFlight() == 0; }, seconds);
    world.Step(1.0f / 60.0f);
    world.Step(1.0f / 60.0f);
    return idle;
}

// A listening socket on 127.0.0.1 at a port the system picks.
inline int ListenLoopback(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 16) != 0) {
        ::close(fd);
        return -1;
    }
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    return fd;
}

// "HTTP/1.1 <status>" with a body and a correct length.
inline std::string HttpReply(int status, const std::string& body, const std::string& headers = "") {
    return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n" + headers + "\r\n" + body;
}

class ScriptedServer {
public:
    ScriptedServer() {
        _listen = ListenLoopback(_port);
        if (::pipe2(_wake, O_CLOEXEC) != 0) _wake[0] = _wake[1] = -1;
        _thread = std::thread([this] { Run(); });
    }
    ~ScriptedServer() {
        if (_wake[1] >= 0) (void)!::write(_wake[1], "x", 1);
        _thread.join();
        for (int fd : _held)
            ::close(fd);
        ::close(_listen);
        ::close(_wake[0]);
        ::close(_wake[1]);
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port); }
    // What every request gets: raw bytes, or nothing at all (the connection stays open).
    void Answer(std::string raw, bool stall = false) {
        std::lock_guard lock(_mutex);
        _raw = std::move(raw);
        _stall = stall;
    }
    std::vector<std::string> Requests() {
        std::lock_guard lock(_mutex);
        return _requests;
    }
    // The body of request i (everything after the blank line).
    std::string Body(size_t i) {
        auto r = Requests();
        if (i >= r.size()) return {};
        auto at = r[i].find("\r\n\r\n");
        return at == std::string::npos ? std::string() : r[i].substr(at + 4);
    }
    bool WaitForRequests(size_t n, double seconds = 10.0) {
        std::unique_lock lock(_mutex);
        return _cv.wait_for(lock, std::chrono::duration<double>(seconds),
                            [&] { return _requests.size() >= n; });
    }

private:
    void Run() {
        for (;;) {
            pollfd fds[2] = {{_listen, POLLIN, 0}, {_wake[0], POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0) continue;
            if (fds[1].revents) return;
            if (!(fds[0].revents & POLLIN)) continue;
            int c = ::accept4(_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0) continue;
            std::string request = ReadRequest(c);
            std::string raw;
            bool stall;
            {
                std::lock_guard lock(_mutex);
                _requests.push_back(request);
                raw = _raw;
                stall = _stall;
            }
            _cv.notify_all();
            if (stall) {
                _held.push_back(c);
                continue;
            }
            size_t sent = 0;
            while (sent < raw.size()) {
                ssize_t n = ::send(c, raw.data() + sent, raw.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<size_t>(n);
            }
            ::shutdown(c, SHUT_RDWR);
            ::close(c);
        }
    }

    // Headers, then Content-Length bytes of body; gives up after 2 s without data.
    static std::string ReadRequest(int c) {
        std::string in;
        size_t want = std::string::npos;
        char buf[8192];
        for (;;) {
            if (want != std::string::npos && in.size() >= want) break;
            pollfd p{c, POLLIN, 0};
            if (::poll(&p, 1, 2000) <= 0) break;
            ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            in.append(buf, static_cast<size_t>(n));
            auto end = in.find("\r\n\r\n");
            if (end != std::string::npos && want == std::string::npos) {
                size_t length = 0;
                auto cl = in.find("Content-Length: ");
                if (cl != std::string::npos && cl < end) length = std::stoul(in.substr(cl + 16));
                want = end + 4 + length;
            }
        }
        return in;
    }

    int _listen = -1;
    int _port = 0;
    int _wake[2] = {-1, -1};
    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _cv;
    std::string _raw = HttpReply(200, "{}");
    bool _stall = false;
    std::vector<std::string> _requests;
    std::vector<int> _held;
};

#ifdef SKYVANE_SOURCE_DIR
// The reference server (`php -S`) on its own database in a temporary folder.
class PhpServer {
public:
    // `extraEnv`: more NAME=value settings for the server (its caps).
    explicit PhpServer(const std::filesystem::path& dataDir, std::vector<std::string> extraEnv = {})
        : _dataDir(dataDir) {
        // The tables come from the operator's migration, as in a real set-up.
        if (Php("server/bin/migrate.php", {}) != 0) return;
        // The free port is handed over after it was closed: another test may take it first,
        // so a server that could not listen is started again on a new one.
        for (int attempt = 0; attempt < 3 && !_ready; ++attempt) {
            if (attempt) Stop();
            Launch(extraEnv);
        }
    }
    ~PhpServer() { Stop(); }

    bool Ready() const { return _ready; }

private:
    void Launch(const std::vector<std::string>& extraEnv) {
        const std::filesystem::path root = std::filesystem::path(SKYVANE_SOURCE_DIR) / "server";
        int fd = ListenLoopback(_port); // a free port, handed to php
        ::close(fd);
        _exited = _ready = false;
        _log.clear();
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, out[1], 2);
        const std::string address = "127.0.0.1:" + std::to_string(_port);
        const std::string publicDir = (root / "public").string(),
                          router = (root / "public" / "index.php").string();
        std::vector<std::string> args = {"php", "-S", address, "-t", publicDir, router};
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> env = {"SKYVANE_DATA_DIR=" + _dataDir.string(), "PATH=/usr/bin:/bin"};
        env.insert(env.end(), extraEnv.begin(), extraEnv.end());
        std::vector<char*> envp;
        for (auto& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        const int rc = posix_spawnp(&_pid, "php", &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        if (rc != 0) {
            ::close(out[0]);
            _pid = -1;
            return;
        }
        _reader = std::thread([this, fd = out[0]] {
            char buf[4096];
            for (;;) {
                ssize_t n = ::read(fd, buf, sizeof buf);
                if (n <= 0) break;
                std::lock_guard lock(_mutex);
                _log.append(buf, static_cast<size_t>(n));
                if (_log.size() > (1 << 20)) _log.erase(0, _log.size() / 2);
                _cv.notify_all();
            }
            ::close(fd);
            std::lock_guard lock(_mutex);
            _exited = true;
            _cv.notify_all();
        });
        std::unique_lock lock(_mutex);
        _ready = _cv.wait_for(lock, std::chrono::seconds(15), [&] {
            return _exited || _log.find("started") != std::string::npos;
        }) && !_exited;
    }
    void Stop() {
        if (_pid > 0) {
            ::kill(_pid, SIGTERM);
            ::waitpid(_pid, nullptr, 0);
            _pid = -1;
        }
        if (_reader.joinable()) _reader.join();
    }

public:
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port); }
    std::string Log() {
        std::lock_guard lock(_mutex);
        return _log;
    }
    // Runs the operator's coupon tool on this server's database; its exit code.
    int Coupons(const std::vector<std::string>& words) { return Php("server/bin/coupons.php", words); }

private:
    // One of the operator's tools (a path under the source tree) on this server's database.
    int Php(const std::string& tool, const std::vector<std::string>& words) {
        std::string command = "SKYVANE_DATA_DIR='" + _dataDir.string() + "' php '" +
                              (std::filesystem::path(SKYVANE_SOURCE_DIR) / tool).string() + "'";
        for (const auto& w : words)
            command += " '" + w + "'";
        command += " >/dev/null";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    std::filesystem::path _dataDir;
    int _port = 0;
    pid_t _pid = -1;
    std::thread _reader;
    std::mutex _mutex;
    std::condition_variable _cv;
    std::string _log;
    bool _exited = false;
    bool _ready = false;
};
#endif

} // namespace onlinetest
