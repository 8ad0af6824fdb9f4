#include "TwoPrograms.h"

#include "remote/modemlink/include/ModemLink.h"

#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace remotetest {

namespace {

// A loopback port kept for the answerer to listen on. A port merely free at one moment may be
// taken before the answerer binds it: by another program's bind, by an outgoing connection's
// source port, or by the relay's own connect to it, which would then reach itself. The port stays
// bound here, with SO_REUSEADDR and without listening, as long as the object lives: nobody else
// gets it, while the answerer's listener (which sets SO_REUSEADDR too) may bind and listen on it.
class ReservedPort
{
public:
    ReservedPort() : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        const int on = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<const sockaddr *>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr *>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~ReservedPort() { ::close(fd_); }
    ReservedPort(const ReservedPort &) = delete;
    ReservedPort &operator=(const ReservedPort &) = delete;

    uint16_t Port() const { return port_; }

private:
    int fd_;
    uint16_t port_ = 0;
};

// True once something listens on the loopback or wildcard address at the port (read from the
// kernel's table, so that no connection is made that the answerer would take for the call).
bool Listening(uint16_t port)
{
    QFile table(QStringLiteral("/proc/net/tcp"));
    if (!table.open(QIODevice::ReadOnly))
        return false;
    const QByteArray local = QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    for (const QByteArray &line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 3 && fields[1].endsWith(':' + local) && fields[3] == "0A")
            return true;
    }
    return false;
}

// The caller dials only once the answerer waits for the call: the relay takes the call at once and
// passes it on, and a caller that heard nothing for the line's silence limit would give it up.
void WaitUntilListening(uint16_t port, const QProcess &answerer)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!Listening(port) && answerer.state() != QProcess::NotRunning &&
           std::chrono::steady_clock::now() < deadline)
        QThread::msleep(10);
}

QJsonObject ReadReport(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{"failure", "no report"}};
    return QJsonDocument::fromJson(file.readAll()).object();
}

} // namespace

Outcome Play(const Scenario &scenario, const QString &peer)
{
    QTemporaryDir folder;
    const ReservedPort reserved;
    const uint16_t answererPort = reserved.Port();
    CheckingRelay relay(answererPort);
    relay.CutAfter(scenario.cutAfterRecords);
    relay.SilenceAfter(scenario.silenceAfterRecords);
    if (scenario.tamper)
        relay.SetTamper(scenario.tampering);
    relay.InjectAfter(scenario.injection);
    if (scenario.cutWhenSheetsHeld)
        relay.CutWhenFilesExist({folder.filePath(QStringLiteral("caller.sheet")).toStdString(),
                                 folder.filePath(QStringLiteral("answerer.sheet")).toStdString()});
    const auto started = std::chrono::steady_clock::now();
    const QString name = QString::fromStdString(scenario.name);
    QProcess answerer, caller;
    // Both programs run headless and silent, also when the test is run by hand.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    // Heartbeats every 20 ms (the records themselves come every few ms) interleave with the game's
    // records in every scenario, and a silent line is found lost within 2 s.
    environment.insert(QString::fromLatin1(ModemLinkLib::HeartbeatIntervalVariable), QStringLiteral("20"));
    environment.insert(QString::fromLatin1(ModemLinkLib::SilenceLimitVariable), QStringLiteral("2000"));
    if (scenario.clock >= 0)
        environment.insert(QStringLiteral("ULVO_PEER_CLOCK"), QString::number(scenario.clock));
    for (QProcess *process : {&answerer, &caller}) {
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->setProcessEnvironment(environment);
    }
    answerer.start(peer, {name, QStringLiteral("answerer"), QString::number(answererPort),
                          folder.filePath(QStringLiteral("answerer.json"))});
    WaitUntilListening(answererPort, answerer);
    caller.start(peer, {name, QStringLiteral("caller"), QString::number(relay.CallerPort()),
                        folder.filePath(QStringLiteral("caller.json"))});
    for (QProcess *process : {&caller, &answerer}) {
        if (!process->waitForFinished(105'000))
            process->kill();
        process->waitForFinished(5'000);
    }
    Outcome outcome;
    outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    outcome.callerExit = caller.exitStatus() == QProcess::NormalExit ? caller.exitCode() : -1;
    outcome.answererExit = answerer.exitStatus() == QProcess::NormalExit ? answerer.exitCode() : -1;
    outcome.caller = ReadReport(folder.filePath(QStringLiteral("caller.json")));
    outcome.answerer = ReadReport(folder.filePath(QStringLiteral("answerer.json")));
    outcome.log = relay.Log();
    outcome.problems = relay.Problems();
    outcome.heartbeats = relay.HeartbeatsForwarded();
    outcome.injected = relay.Injected();
    outcome.injectionStartedMs = relay.InjectionStartedMs();
    outcome.injectionEndedMs = relay.InjectionEndedMs();
    return outcome;
}

} // namespace remotetest
