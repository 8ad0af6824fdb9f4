// One of the two test programs of a remote match: the real program windows offscreen with the
// pauses at zero, the link pump and the negotiation on short intervals, and a scripted person who
// plays the cards and answers every window as the scenario says. It writes what happened as JSON.
//
// Usage: remote_peer <scenario> caller <number to dial> <report file>
//        remote_peer <scenario> answerer <port to listen on> <report file>
#include "Scenarios.h"

#include "controls/include/Project1.h"
#include "engine/ProgramGlobal.h"
#include "engine/Records.h"
#include "engine/Truth.h"
#include "player/PlayerMind.h"
#include "remote/FormRemotePlay.h"
#include "remote/FrmWaittingRemote.h"
#include "remote/RemoteMatch.h"
#include "table/ArabicInputBox.h"
#include "table/ArabicMsgBox.h"
#include "table/Form1.h"
#include "table/OptionsDialog.h"
#include "table/OptionsInForce.h"
#include "table/ProgramWindows.h"
#include "table/ResultSheet.h"
#include "table/SelectGameForm.h"
#include "testsupport/ProgramStart.h"
#include "testsupport/ScriptedPerson.h"
#include "testsupport/TableProgramFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTime>
#include <QTimer>
#include <QWindow>

#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>

namespace {

using namespace ulvo;
using remotetest::SideScript;

constexpr int PumpIntervalMs = 5;
constexpr int NegotiationIntervalMs = 40;
constexpr int LifetimeMs = 100'000;

QString RegisterModemLink()
{
    const QString library = scripted::BuiltProgramFolder() + QStringLiteral("/libModemLink.so");
    void *handle = dlopen(library.toUtf8().constData(), RTLD_NOW);
    if (!handle)
        return QString::fromLocal8Bit(dlerror());
    auto registerServer = reinterpret_cast<Project1::DllRegisterServerFn>(dlsym(handle, "DllRegisterServer"));
    if (!registerServer || registerServer() != Project1::S_OK)
        return QStringLiteral("the modem link did not register itself");
    return {};
}

// The seat of this machine where the caller's seat 0 sits.
int CallersSeatZero()
{
    if (Global().IamCaller)
        return 0;
    for (int seat = 0; seat < 4; ++seat) {
        if (Global().PlayersMinds(seat).IamRemote)
            return seat;
    }
    return 0;
}

// The match record and scores in the caller's seat numbering, so both sides' reports compare.
QJsonObject MatchReport()
{
    ProgramGlobal &g = Global();
    const int zero = CallersSeatZero();
    const auto here = [zero](int callerSeat) { return (callerSeat + zero) % 4; };
    const auto caller = [zero](int seat) { return (seat - zero + 4) % 4; };
    QJsonArray sets;
    for (const auto &set : g.CurrentMatch().Sets) {
        QJsonArray games, places;
        for (int k = 0; k < 4; ++k)
            places.append(PlaceOfSeat(*set, here(k)));
        for (const auto &played : set->games) {
            QJsonArray passes;
            for (const auto &pass : played->passes) {
                QJsonArray cards;
                for (int k = 0; k < 4; ++k)
                    cards.append(CardOfSeat(*pass, here(k)));
                cards.append(caller(pass->StartedAt));
                passes.append(cards);
            }
            games.append(QJsonObject{{"type", played->gameType}, {"passes", passes}});
        }
        sets.append(QJsonObject{{"owner", caller(set->PlayerNbr)}, {"places", places}, {"games", games}});
    }
    QJsonArray scores;
    for (int k = 0; k < 4; ++k)
        scores.append(g.PlayersScores[here(k)]);
    return {{"sets", sets}, {"scores", scores}};
}

// With ULVO_PEER_TRACE set, each side says what it does on its error channel.
void Trace(const QString &what)
{
    static const bool on = qEnvironmentVariableIsSet("ULVO_PEER_TRACE");
    if (on)
        std::fprintf(stderr, "[%s] %s\n", Global().IamCaller ? "caller" : "answerer", qPrintable(what));
}

class Peer : public QObject
{
public:
    Peer(const remotetest::Scenario &scenario, bool caller, QString number, QString reportPath)
        : script_(caller ? scenario.caller : scenario.answerer), caller_(caller), number_(std::move(number)),
          reportPath_(std::move(reportPath)), person_([this] { return table_; })
    {
        person_.BeforeAnswer = [this](QWidget *modal) { return Paced() && !Answer(modal); };
        person_.BeforeMove = [this] { return Paced() && !MoveAtTable(); };
        pace_.start();
    }

    void Configure(Form1 &table)
    {
        table_ = &table;
        table.SetPauseFunction([](int) {});
        // A scenario may fix the clock the deals of remote play are seeded from. Local play reads
        // the second before it, so the first remote deal is that reading's first deal.
        if (qEnvironmentVariableIsSet("ULVO_PEER_CLOCK")) {
            const int clock = qEnvironmentVariableIntValue("ULVO_PEER_CLOCK");
            table.SetTimeOfDayFunction([this, clock] {
                Dealt();
                return double(Global().RemotePlay ? clock : clock - 1);
            });
        } else {
            table.SetTimeOfDayFunction([this] {
                Dealt();
                return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
            });
        }
        table.Timer1->setInterval(PumpIntervalMs);
        connect(table.Timer1, &QTimer::timeout, this, [this] { WindowTimerTicked(); });
        table.SetArtRecorder([this](int32_t action, int32_t card, int16_t) { Recorded(action, card); });
        // Screenshots slow the turns down (ULVO_PEER_TURN_MS) so that a person can be seen acting.
        const int turn = qEnvironmentVariableIntValue("ULVO_PEER_TURN_MS");
        InstallRemoteMatch(table, RemoteTiming{{turn > 0 ? turn : NegotiationIntervalMs, [] { return 1; }}});
    }

    void Start(FormMain &startUp)
    {
        startUp_ = &startUp;
        optionsFile_ = OptionsFileBytes();
        person_.Start();
        if (script_.endMatchWhileWaitingAfterCards >= 0) {
            auto *watch = new QTimer(this);
            connect(watch, &QTimer::timeout, this, [this] { EndMatchWhileWaiting(); });
            watch->start(10);
        }
        QTimer::singleShot(0, this, [this] {
            (caller_ ? table_->mitemNewMatchByModemSnd : table_->mitemNewMatchByModemRsv)->trigger();
        });
        QTimer::singleShot(LifetimeMs, this, [this] { Finish(3, "the scenario did not end in time"); });
        auto *heartbeat = new QTimer(this);
        connect(heartbeat, &QTimer::timeout, this, [this] {
            const ProgramGlobal &g = Global();
            QWidget *modal = QApplication::activeModalWidget();
            Trace(QStringLiteral("remote %1 match %2 game %3 cansend %4 busy %5 engine %6 modal %7")
                      .arg(g.RemotePlay)
                      .arg(g.MatchRunning)
                      .arg(g.GameRunning)
                      .arg(g.CanSend)
                      .arg(g.CommBusy)
                      .arg(table_ && table_->Engine().IsBusy())
                      .arg(modal ? QString::fromLatin1(modal->metaObject()->className()) : QString()));
        });
        heartbeat->start(1000);
        if (script_.leaveAtStop >= 0) {
            auto *leaveWatch = new QTimer(this);
            connect(leaveWatch, &QTimer::timeout, this,
                    [this, leaveWatch] { LeaveOnceTheLeadIsGone(leaveWatch); });
            leaveWatch->start(20);
        }
    }

    void Finish(int code, const QString &why = {})
    {
        if (finished_)
            return;
        finished_ = true;
        person_.Stop();
        report_["exitCode"] = code;
        report_["endedMs"] = NowMs();
        if (!why.isEmpty())
            report_["failure"] = why;
        report_["messages"] = messages_;
        report_["matches"] = matches_;
        report_["matchesStarted"] = matchNumber_;
        report_["afterAbort"] = afterAbort_;
        report_["optionsFileKept"] = !optionsFile_.isEmpty() && OptionsFileBytes() == optionsFile_;
        report_["windowTimerGaps"] = timerGaps_;
        report_["peakRssKb"] = PeakRssKb();
        QFile file(reportPath_);
        if (file.open(QIODevice::WriteOnly))
            file.write(QJsonDocument(report_).toJson());
        std::fflush(nullptr);
        QCoreApplication::exit(code);
    }

    void ProgramEnded() { Finish(0); }

private:
    void Recorded(int32_t action, int32_t card)
    {
        ProgramGlobal &g = Global();
        for (int32_t dead :
             {ArtNewMatch, ArtSetStart, ArtGameStart, ArtCardPlayed, ArtGameEnd, ArtMatchEnd}) {
            if (action == dead)
                OfDeadMatch(QStringLiteral("art %1").arg(action));
        }
        if (action == ArtNewMatch) {
            ++matchNumber_;
            cardsThisMatch_ = 0;
            laidThisMatch_ = 0;
            if (g.RemotePlay)
                RememberOptions();
        } else if (action == ArtCardPlayed) {
            ++cardsThisMatch_;
            // A seat that passes in the layout game is drawn only on the other machine.
            if (card >= 1 && card <= 52)
                ++laidThisMatch_;
        } else if (action == ArtMatchEnd && g.RemotePlay) {
            matches_.append(MatchReport());
        }
    }

    void RememberOptions()
    {
        ProgramGlobal &g = Global();
        QJsonArray seats;
        for (int seat = 0; seat < 4; ++seat)
            seats.append(g.PlayersMinds(seat).IamRemote  ? QStringLiteral("remote")
                         : g.PlayersMinds(seat).IamHuman ? QStringLiteral("local")
                                                         : QStringLiteral("computer"));
        report_["options"] = QJsonObject{{"crazy", g.CrazyMode},
                                         {"partners", g.PartnersMode},
                                         {"showTwos", g.ShowTwos},
                                         {"noExcuse", g.NoExcuseGarbel},
                                         {"level", g.RemoteLevel},
                                         {"seats", seats},
                                         {"callersSeatZero", CallersSeatZero()}};
    }

    // With ULVO_PEER_PACE_MS set (for screenshots) the person acts at most once in that time.
    bool Paced()
    {
        static const int pace = qEnvironmentVariableIntValue("ULVO_PEER_PACE_MS");
        if (pace <= 0)
            return true;
        if (pace_.elapsed() < pace)
            return false;
        pace_.restart();
        return true;
    }

    // ---- Windows ----

    bool Answer(QWidget *modal)
    {
        SeeRemotePlay();
        if (auto *input = qobject_cast<FormInput *>(modal)) {
            input->TextInput->setText(number_);
            input->CommandOk->click();
            return true;
        }
        if (auto *negotiation = qobject_cast<FormRemotePlay *>(modal)) {
            // Side by side on one screen: the caller's window left, the answerer's right.
            const QPoint place(caller_ ? 10 : 648, 120);
            if (negotiation->pos() != place)
                negotiation->move(place);
            Negotiate(*negotiation);
            return true;
        }
        if (auto *waiting = qobject_cast<FrmWaittingRemote *>(modal)) {
            if (script_.cutConnection && waiting->Command1->isEnabled() && !cutAsked_) {
                cutAsked_ = true;
                QTimer::singleShot(0, waiting, [waiting] { waiting->Command1->click(); });
            }
            return true;
        }
        if (auto *box = qobject_cast<ArabicMsgBoxD *>(modal)) {
            AnswerBox(*box);
            return true;
        }
        if (Holds(modal))
            return true;
        if (qobject_cast<SelectGameForm *>(modal))
            OfDeadMatch(QStringLiteral("contract list"));
        return false; // the contract list and the result sheet: the scripted person's own answers
    }

    void AnswerBox(ArabicMsgBoxD &box)
    {
        const QString prompt = box.Label1->text();
        // The call or its handshake failed: this side goes on in local play.
        if (prompt.compare(QLatin1String("the connection could not been established!"),
                           Qt::CaseInsensitive) == 0 &&
            !report_.contains("connectFailedMs")) {
            report_["connectFailedMs"] = NowMs();
            sawRemotePlay_ = true;
        }
        // The person thinks the selections over until the other side has cut the connection.
        if (script_.agreeAfterOtherCut && prompt.startsWith(QLatin1String("The other side has finish")) &&
            !OtherSideMarked("cut"))
            return;
        if (script_.replayAfterOtherLeaves &&
            prompt.contains(QLatin1String("continue playing throw modem")) && Global().RemotePlay)
            return;
        if (prompt.startsWith(QLatin1String("Do you realy wont to cut the connection?")))
            Mark("cut");
        messages_.append(prompt);
        Trace("box: " + prompt);
        int button = 1;
        if (prompt.startsWith(QLatin1String("The other side has finish"))) {
            button = agreementAnswered_ < static_cast<int>(script_.agreement.size())
                         ? script_.agreement[agreementAnswered_]
                         : 1;
            ++agreementAnswered_;
        } else if (prompt.contains(QLatin1String("continue playing throw modem"))) {
            button = script_.replay;
        } else if (prompt == QLatin1String("Do you wont a new match?")) {
            button = script_.newLocal;
            localRequested_ = button == 1;
        } else if (prompt == QStringLiteral("هل تريد إعادة توزيع الورق")) {
            button = script_.redeal;
        }
        QPushButton *buttons[3] = {box.Command1, box.Command2, box.Command3};
        buttons[button - 1]->click();
    }

    // One change per turn while this side holds the turn; "Ok" once the changes are made.
    void Negotiate(FormRemotePlay &form)
    {
        if (!form.CommandOk->isEnabled() || !Global().CanSend)
            return;
        if (nextMove_ < script_.moves.size()) {
            const std::string move = script_.moves[nextMove_++];
            Trace(QString::fromStdString("move: " + move));
            // The ways out of the window, each from the event loop, as the question they ask is modal.
            const std::pair<const char *, std::function<void()>> leaving[] = {
                {"cancel", [&form] { form.CommandCancel->click(); }},
                {"escape",
                 [&form] {
                     QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                     QCoreApplication::sendEvent(&form, &escape);
                 }},
                {"closebox", [&form] { form.windowHandle()->close(); }},
            };
            for (const auto &[name, act] : leaving) {
                if (move == name) {
                    QTimer::singleShot(0, &form, act);
                    return;
                }
            }
            if (move.rfind("seat", 0) == 0) {
                form.SeatClick(move[4] - '0');
                return;
            }
            const std::pair<const char *, QAbstractButton *> controls[] = {
                {"normal", form.OptionNormal},     {"crazy", form.OptionCray},
                {"partners", form.OptionPartners}, {"nopartners", form.OptionJuish},
                {"smart", form.OptionSmart},       {"medium", form.OptionMedium},
                {"weak", form.OptionWeak},         {"noexcuse", form.CheckGarbelPlay},
                {"showtwos", form.CheckShowTwos},
            };
            for (const auto &[name, control] : controls) {
                if (move == name)
                    control->click();
            }
            return;
        }
        if (script_.pressOk) {
            QTimer::singleShot(0, &form, [&form] { form.CommandOk->click(); });
        }
    }

    // ---- The table ----

    // A menu command as a person gives it: from the event loop, not from inside the person's own
    // timer, which does not fire again while a modal window of the command is open.
    void Post(QAction *command)
    {
        QTimer::singleShot(0, command, [command] { command->trigger(); });
    }

    // The scenario's own moves at the table; true when one was made (the person then waits).
    bool MoveAtTable()
    {
        ProgramGlobal &g = Global();
        SeeRemotePlay();
        if (!stopCards_ && (AtNamedStop(script_.holdAtStop) || AtNamedStop(script_.leaveAtStop))) {
            stopCards_ = laidThisMatch_;
            report_["stopAtCards"] = laidThisMatch_;
            Trace(QStringLiteral("the named stop at %1 cards").arg(laidThisMatch_));
        }
        if (stopCards_ && script_.holdAtStop >= 0 && g.RemotePlay)
            return true;
        if (g.RemotePlay && matchNumber_ == 1 && MoveAtRemoteTable())
            return true;
        if (g.RemotePlay && g.GameRunning) {
            if (script_.endMatchAfterCards >= 0 && !endedMatch_ &&
                cardsThisMatch_ >= script_.endMatchAfterCards) {
                // Pressed while this side holds the send token, so that the other side is told:
                // a leave that the other side keeps waiting past its limit is a scenario of its own.
                if (!g.CanSend)
                    return true;
                endedMatch_ = true;
                Post(table_->mitemEndMatch);
                return true;
            }
            if (script_.exitAfterCards >= 0 && matchNumber_ == script_.exitInMatch &&
                cardsThisMatch_ >= script_.exitAfterCards) {
                report_["exited"] = true;
                Post(table_->mitemExit);
                return true;
            }
        }
        if (sawRemotePlay_ && !g.RemotePlay && !finished_) {
            // Remote play is over: this side must be able to play a local match.
            if (!g.MatchRunning) {
                localRequested_ = true;
                Post(table_->mitemNewMatch);
                return true;
            }
            if (g.GameRunning && !g.PlayersMinds(1).IamRemote && !g.PlayersMinds(2).IamRemote &&
                !g.PlayersMinds(3).IamRemote) {
                report_["localMatchStarted"] = true;
                report_["remotePlayEnded"] = true;
                Post(table_->mitemExit);
                return true;
            }
        }
        return false;
    }

    // A trick stop with at least `cards` down whose next trick the caller's machine leads.
    bool AtNamedStop(int cards) const
    {
        ProgramGlobal &g = Global();
        if (cards < 0 || !g.RemotePlay || !g.GameRunning || !g.WaitingForClick || laidThisMatch_ < cards)
            return false;
        const int leader = g.CurrentPlayer;
        return g.IamCaller ? !g.PlayersMinds(leader).IamRemote : leader != 0;
    }

    // The leave command once the lead has gone to the other side, which holds it at its stop, so
    // that the send token does not come back ("Exit" then again). A person may give it at any time,
    // also while the engine waits on the link. The lead is gone once it is down: a computer's card
    // is drawn after it was sent, the person's own card keeps HumanClickBusy set until it is sent
    // (so while it is set, one card more must be down: the person's card that waits after a
    // computer's lead).
    void LeaveOnceTheLeadIsGone(QTimer *watch)
    {
        const ProgramGlobal &g = Global();
        if (!stopCards_ || laidThisMatch_ <= *stopCards_ + (g.HumanClickBusy ? 1 : 0) || !table_ ||
            !g.RemotePlay)
            return;
        watch->stop();
        report_["leftMs"] = NowMs();
        if (script_.leaveCommand != "exit") {
            Post(script_.leaveCommand == "new" ? table_->mitemNewMatch : table_->mitemEndMatch);
            return;
        }
        report_["exited"] = true;
        QAction *exit = table_->mitemExit;
        for (int after : {0, 300}) {
            QTimer::singleShot(after, exit, [this, exit] {
                report_["exitsPressed"] = report_["exitsPressed"].toInt() + 1;
                Trace(QStringLiteral("Exit at %1 cards").arg(laidThisMatch_));
                exit->trigger();
            });
        }
    }

    // The machine's monotonic clock, the same in both programs.
    static double NowMs()
    {
        using namespace std::chrono;
        return double(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }

    // A stop after a trick, which both machines make. The layout game stops only once the game is
    // over, and only on the machine where a computer's or the other person's card was the last.
    static bool AtTrickStop()
    {
        const ProgramGlobal &g = Global();
        return g.WaitingForClick && g.GameRunning;
    }

    // The moves of the first remote match that wait at the table: a dialog opened at a click stop,
    // the match ended there once the other side's dialog is open, a person who has left.
    bool MoveAtRemoteTable()
    {
        const ProgramGlobal &g = Global();
        if (AtTrickStop() && !script_.openAtClick.empty() && !dialogOpened_ &&
            laidThisMatch_ >= script_.openAtClickAfterCards) {
            dialogOpened_ = true;
            Post(script_.openAtClick == "options" ? table_->mitemOptions : table_->mitemResult);
            return true;
        }
        // Having opened the dialog, the person does nothing more at this table.
        if (dialogOpened_)
            return true;
        if (AtTrickStop() && !script_.endAtClick.empty() && !endedMatch_ &&
            laidThisMatch_ >= script_.endAtClickAfterCards) {
            if (!OtherSideMarked("dialog"))
                return true;
            endedMatch_ = true;
            Post(script_.endAtClick == "new" ? table_->mitemNewMatch : table_->mitemEndMatch);
            return true;
        }
        // Having ended the match, the person waits for the table to go.
        if (endedMatch_ && !script_.endAtClick.empty())
            return true;
        return script_.stopPlayingAfterCards >= 0 && laidThisMatch_ >= script_.stopPlayingAfterCards &&
               !g.WaitingForClick;
    }

    // The dialog this person opened, and the first game's result sheet, stay open while remote play
    // lasts; each is marked for the other side and the relay once it is open.
    bool Holds(QWidget *modal)
    {
        const ProgramGlobal &g = Global();
        if (!g.RemotePlay)
            return false;
        const bool own = qobject_cast<ResultSheet *>(modal) || qobject_cast<OptionsDialog *>(modal);
        if (dialogOpened_ && own && !table_->Engine().IsBusy() && (!heldDialog_ || heldDialog_ == modal)) {
            heldDialog_ = modal;
            report_["dialogHeld"] = true;
            Mark("dialog");
            return true;
        }
        if (script_.holdResultSheet && qobject_cast<ResultSheet *>(modal) && table_->Engine().IsBusy() &&
            matchNumber_ == 1 && g.SetIndex == 0 && g.GameIndex == 0) {
            report_["sheetHeld"] = true;
            Mark("sheet");
            return true;
        }
        return false;
    }

    void EndMatchWhileWaiting()
    {
        ProgramGlobal &g = Global();
        if (endedMatch_ || !table_ || !g.RemotePlay || matchNumber_ != 1 ||
            laidThisMatch_ < script_.endMatchWhileWaitingAfterCards || !table_->Engine().IsBusy() ||
            !g.PlayersMinds(g.CurrentPlayer).IamRemote)
            return;
        endedMatch_ = true;
        report_["endedWhileWaiting"] = true;
        Post(table_->mitemEndMatch);
    }

    // The table's own timer (the clock and the link pump): the gaps between its ticks that show the
    // window thread held up, and the moment remote play ended. Each gap is also told without the
    // time the thread only waited for a processor: a machine too busy to run the window is no
    // fault of the program.
    void WindowTimerTicked()
    {
        const double now = NowMs(), waited = WaitedForProcessorMs();
        if (lastTickMs_ > 0 && now - lastTickMs_ > 100)
            timerGaps_.append(
                QJsonArray{now, now - lastTickMs_, now - lastTickMs_ - (waited - lastWaitedMs_)});
        lastTickMs_ = now;
        lastWaitedMs_ = waited;
        SeeRemotePlay();
    }

    // The ms this thread has waited for a processor since it began.
    static double WaitedForProcessorMs()
    {
        QFile stat(QStringLiteral("/proc/thread-self/schedstat"));
        if (!stat.open(QIODevice::ReadOnly))
            return 0;
        const QList<QByteArray> fields = stat.readAll().split(' ');
        return fields.size() > 1 ? fields[1].toDouble() / 1e6 : 0;
    }

    static int PeakRssKb()
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').value(0).toInt();
        }
        return -1;
    }

    // A deal seen: after an abort, one of the dead match unless a local match was asked for.
    void Dealt() { OfDeadMatch(QStringLiteral("deal")); }

    void OfDeadMatch(const QString &what)
    {
        SeeRemotePlay();
        if (!Global().RemotePlay && sawRemotePlay_ && !localRequested_)
            afterAbort_.append(what);
    }

    // Remote play seen on this side, and when it was first seen over.
    void SeeRemotePlay()
    {
        if (Global().RemotePlay)
            sawRemotePlay_ = true;
        else if (sawRemotePlay_ && !report_.contains("remotePlayEndedMs"))
            report_["remotePlayEndedMs"] = NowMs();
    }

    QString MarkPath(bool callerSide, const char *mark) const
    {
        return QFileInfo(reportPath_)
            .dir()
            .filePath(QStringLiteral("%1.%2").arg(callerSide ? "caller" : "answerer", QLatin1String(mark)));
    }
    void Mark(const char *mark)
    {
        QFile file(MarkPath(caller_, mark));
        file.open(QIODevice::WriteOnly);
    }
    bool OtherSideMarked(const char *mark) const { return QFile::exists(MarkPath(!caller_, mark)); }

    static QByteArray OptionsFileBytes()
    {
        QFile file(OptionsFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    SideScript script_;
    bool caller_;
    QString number_;
    QString reportPath_;
    // The program deletes the table window at its end, while the trace timer may still tick.
    QPointer<Form1> table_;
    FormMain *startUp_ = nullptr;
    scripted::ScriptedPerson person_;
    QJsonObject report_;
    QJsonArray messages_;
    QJsonArray matches_;
    std::size_t nextMove_ = 0;
    int agreementAnswered_ = 0;
    bool cutAsked_ = false;
    bool endedMatch_ = false;
    bool sawRemotePlay_ = false;
    bool finished_ = false;
    bool dialogOpened_ = false;
    bool localRequested_ = false;
    QPointer<QWidget> heldDialog_;
    QJsonArray afterAbort_;
    // [the tick that ended the gap, the gap, the gap without waiting for a processor], in ms, for
    // gaps over 100 ms
    QJsonArray timerGaps_;
    double lastTickMs_ = 0, lastWaitedMs_ = 0;
    QByteArray optionsFile_;
    QElapsedTimer pace_;
    int matchNumber_ = 0;
    int cardsThisMatch_ = 0;       // with the passes drawn here: for moves of one side alone
    int laidThisMatch_ = 0;        // the cards only, the same count on both machines: for moves
                                   // that must meet a move of the other side
    std::optional<int> stopCards_; // the cards down at the scenario's named stop, once found
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s <scenario> caller|answerer <number or port> <report>\n", argv[0]);
        return 2;
    }
    const remotetest::Scenario *scenario = remotetest::FindScenario(argv[1]);
    const bool caller = std::string(argv[2]) == "caller";
    if (!scenario) {
        std::fprintf(stderr, "no scenario %s\n", argv[1]);
        return 2;
    }
    if (!caller)
        qputenv("ULVO_MODEM_LISTEN_PORT", argv[3]);
    for (const QString &error : {scripted::PrepareTableProgramFolder(), RegisterModemLink()}) {
        if (!error.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 2;
        }
    }
    Peer peer(*scenario, caller, QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));
    auto startUp = CreateProgramWindows([&peer](Form1 &table) { peer.Configure(table); });
    QObject::connect(
        startUp.get(), &FormMain::ProgramEnded, &peer, [&peer] { peer.ProgramEnded(); },
        Qt::QueuedConnection);
    ulvo::scripted::ShowStartUpAndLaunchTable(*startUp);
    // After a close the start-up window's clock decides: ticking faster keeps the scenario short.
    startUp->Timer1->setInterval(caller ? scenario->caller.startUpTickMs : scenario->answerer.startUpTickMs);
    peer.Start(*startUp);
    return app.exec();
}
