// The modem-link object's TCP line: a peer whose machine stops answering is found lost within 30
// to 60 s by the socket's own keepalive and user time-out, on the calling and the answering side.

#include "remote/modemlink/ModemLinkObject.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <chrono>
#include <future>
#include <thread>

namespace {

using modemlink::ModemLinkObject;

int Option(int fd, int level, int name)
{
    int value = -1;
    socklen_t size = sizeof value;
    EXPECT_EQ(getsockopt(fd, level, name, &value, &size), 0);
    return value;
}

TEST(ModemLine, ASilentPeerIsFoundLostWithinThirtyToSixtySeconds)
{
    QTemporaryDir registry;
    qputenv("ULVO_COMPONENT_REGISTRY", registry.filePath("components.ini").toUtf8());
    qputenv("ULVO_MODEM_LISTEN_PORT", "0");
    {
        QSettings book(registry.filePath("phonebook.ini"), QSettings::IniFormat);
        book.setValue("Line/ListenAddress", "127.0.0.1");
    }
    ModemLinkObject answerer;
    ModemLinkObject caller;
    std::string title = "Ulvo 2000", number;
    int32_t zero = 0, minus1 = -1, minus2 = -1, zero2 = 0;
    float connect = 5000.0f, receive = 5000.0f;
    auto answered = std::async(std::launch::async, [&answerer] {
        std::string title = "Ulvo 2000";
        int32_t zero = 0, minus1 = -1, minus2 = -1, zero2 = 0;
        float connect = 5000.0f, receive = 5000.0f;
        return answerer.AwaitCall(title, zero, minus1, minus2, connect, receive, zero2);
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (answerer.ListenPort() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    number = std::to_string(answerer.ListenPort());
    ASSERT_EQ(caller.Dial(number, title, zero, minus1, minus2, connect, receive, zero2), -1);
    ASSERT_EQ(answered.get(), -1);

    for (const ModemLinkObject *line : {&caller, &answerer}) {
        const int fd = line->Descriptor();
        ASSERT_GE(fd, 0);
        EXPECT_EQ(Option(fd, SOL_SOCKET, SO_KEEPALIVE), 1);
        // Silence is probed after the idle time; unanswered probes or data end the line.
        const int probes = Option(fd, IPPROTO_TCP, TCP_KEEPIDLE) +
                           Option(fd, IPPROTO_TCP, TCP_KEEPINTVL) * Option(fd, IPPROTO_TCP, TCP_KEEPCNT);
        EXPECT_GE(probes, 30);
        EXPECT_LE(probes, 60);
        const int userTimeout = Option(fd, IPPROTO_TCP, TCP_USER_TIMEOUT);
        EXPECT_GE(userTimeout, 30000);
        EXPECT_LE(userTimeout, 60000);
    }
    qunsetenv("ULVO_COMPONENT_REGISTRY");
    qunsetenv("ULVO_MODEM_LISTEN_PORT");
}

} // namespace
