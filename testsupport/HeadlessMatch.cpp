#include "testsupport/HeadlessMatch.h"

#include "engine/CardCodes.h"
#include "engine/GameHost.h"
#include "engine/MatchEngine.h"
#include "engine/ProgramGlobal.h"
#include "engine/Truth.h"
#include "player/PlayerMind.h"
#include "testsupport/MatchDriver.h"
#include "testsupport/MatchTranscript.h"
#include "testsupport/MatchWatch.h"
#include "testsupport/ScriptedMind.h"

#include <map>
#include <memory>

namespace ulvo::testing {

namespace {

// Far more top-level events (table clicks and seat 0's cards) than a match needs.
constexpr int kMaxEvents = 20000;

// The window's side of a headless match: nothing is drawn or waited for; every call out of the
// core lets the watch catch up, and the person's questions get the computer's answers.
class HeadlessHost : public GameHost
{
public:
    explicit HeadlessHost(uint32_t seed) : seed_(seed) {}

    void Watch(MatchWatch &watch) { watch_ = &watch; }

    void UpdateArt(int32_t myActionv, int32_t, int16_t) override
    {
        watch_->Observe();
        if (myActionv == ArtGameEnd) {
            watch_->GameEnded();
        } else if (myActionv == ArtMatchEnd) {
            watch_->MatchEnded();
        }
    }
    void UpdateSound(int32_t) override { watch_->Observe(); }
    void UpdateHumanCardsDisplay() override
    {
        watch_->Observe();
        watch_->HandsShown();
    }
    void HideHandCard(int) override { watch_->Observe(); }
    void SetStatusText(const std::string &) override { watch_->Observe(); }
    void ShowScoreLabels(const std::string &, const std::string &) override { watch_->Observe(); }
    // The redeal question is answered yes, a notice is acknowledged.
    int ArabicMsgBox(const std::string &, int style, const std::string &) override
    {
        watch_->Observe();
        return style == MsgBoxYesNo ? MsgBoxResultYes : MsgBoxResultOk;
    }
    void SystemMsgBox(const std::string &prompt) override { watch_->Fault("system message box: " + prompt); }
    // The person's contract is the one the computer would choose for seat 0.
    int32_t SelectGame(const std::vector<int16_t> &) override
    {
        PlayerMind computed;
        computed.MyNbr = 0;
        return computed.WhatsYourGame();
    }
    void Pause(int) override { watch_->Observe(); }
    double TimeOfDay() override { return seed_; }

private:
    uint32_t seed_;
    MatchWatch *watch_ = nullptr;
};

// A seat whose decisions are those of the player object, reported to the watch.
class WatchedMind : public PlayerMind
{
public:
    WatchedMind(MatchWatch &watch, int16_t seat) : watch_(watch)
    {
        MyNbr = seat;
        IamHuman = Truth(seat == 0);
    }

    int32_t WhatsYourGame() override
    {
        watch_.Observe();
        const int32_t choice = PlayerMind::WhatsYourGame();
        std::map<int32_t, double> marks;
        for (int32_t candidate : UnplayedContracts()) {
            marks[candidate] = ThGetGameSelMark(candidate);
        }
        watch_.ContractAnswered(MyNbr, choice, marks);
        return choice;
    }

    int32_t YourTurn() override
    {
        watch_.Observe();
        return PlayerMind::YourTurn();
    }

    int16_t QueryRegarbel() override
    {
        watch_.Observe();
        const int16_t answer = PlayerMind::QueryRegarbel();
        watch_.RedealAnswered(MyNbr, answer != 0);
        return answer;
    }

private:
    MatchWatch &watch_;
};

void ApplyOptions(const MatchOptions &options)
{
    ProgramGlobal &g = Global();
    g.CrazyMode = options.CrazyMode;
    g.PartnersMode = options.PartnersMode;
    g.ShowTwos = options.ShowTwos;
    g.NoExcuseGarbel = options.NoExcuseGarbel;
    g.PlayersNames = {"You", "Right", "Front", "Left"};
    for (int seat = 1; seat < SeatCount; ++seat) {
        g.PlayersLevels[seat] = options.PlayersLevels[seat - 1];
    }
}

} // namespace

MatchOutcome PlayHeadlessMatch(const MatchOptions &options, std::ostream *transcript)
{
    ResetProgramGlobal();
    ApplyOptions(options);
    MatchOutcome outcome;
    MatchTranscript lines(transcript);
    HeadlessHost host(options.seed);
    MatchEngine engine(host);
    MatchWatch watch(engine, lines, outcome);
    host.Watch(watch);
    lines.Match(options);

    engine.NewPlayers();
    for (int16_t seat = 0; seat < SeatCount; ++seat) {
        Global().PlayersMindsSlot[seat] = std::make_shared<WatchedMind>(watch, seat);
    }
    engine.StartMatch();
    MatchDriver driver(engine);
    driver.humanCard = [] { return Global().PlayersMinds(0).YourTurn(); };
    driver.afterEvent = [&watch] { watch.Observe(); };
    driver.RunToEnd(kMaxEvents);
    watch.Finish();
    ResetProgramGlobal();
    return outcome;
}

} // namespace ulvo::testing
