/*
 * The rules of play are read off the current game's record of passes, the position indexes and the
 * hands in Global(). A card is checked by first refusing any code already in some pass, then
 * applying the layout-game neighbour rule or the follow-colour rule. Trick takers come from the
 * led colour and penalties from each contract's unit. CardsInGame takes one snapshot of the laid
 * codes so that a whole hand can be tested without walking the passes again.
 */
#include "engine/Rules.h"

#include "engine/CardCodes.h"
#include "engine/Contracts.h"
#include "engine/ProgramGlobal.h"
#include "engine/Truth.h"
#include "player/PlayerMind.h"

namespace ulvo {

std::shared_ptr<mySet> CurrentSet()
{
    ProgramGlobal &g = Global();
    // The zero-based position indexes become item numbers counted from 1.
    return g.CurrentMatch().Sets.Item(g.SetIndex + 1);
}

std::shared_ptr<game> CurrentGame()
{
    auto set = CurrentSet();
    return set ? set->games.Item(Global().GameIndex + 1) : nullptr;
}

std::shared_ptr<Pass> CurrentPass()
{
    auto current = CurrentGame();
    return current ? current->passes.Item(Global().PassIndex + 1) : nullptr;
}

int16_t CheckCardPlayedInGame(int32_t card)
{
    auto current = CurrentGame();
    if (!current) {
        return kFalse;
    }
    // Unlaid slots hold 0, so asking for card 0 finds any pass that is still open.
    for (const auto &pass : current->passes) {
        for (int seat = 0; seat < SeatCount; ++seat) {
            if (CardOfSeat(*pass, seat) == card) {
                return kTrue;
            }
        }
    }
    return kFalse;
}

CardsInGame::CardsInGame()
{
    auto current = CurrentGame();
    if (!current) {
        return;
    }
    for (const auto &pass : current->passes) {
        for (int seat = 0; seat < SeatCount; ++seat) {
            const int32_t card = CardOfSeat(*pass, seat);
            // Codes outside 0..63 would overflow the shift; the layout-game marker 53 is stored
            // like a card.
            if (card >= 0 && card < 64) {
                bits_ |= uint64_t{1} << card;
            }
        }
    }
}

int32_t GetRensNeighbour(int32_t card)
{
    // Positions run 1..CardsPerColor in each colour: the jack at 3 has no neighbour, the queen at
    // 2 needs the jack at 3, the king at 1 needs the queen at 2, the ace at 13 needs the king at
    // 1, and a card at 5 needs the one at 4.
    const int32_t position = (card - 1) % CardsPerColor + 1;
    if (card < 1 || card > CardsInDeck || position == 3) {
        return 0;
    }
    if (position == 13) {
        return card - 12; // the ace needs the king
    }
    if (position >= 4) {
        return card - 1; // below the jack: the card one code lower
    }
    return card + 1; // queen and king: the card one code higher
}

int16_t CheckRensCardAllowed(int32_t card)
{
    if (IsBoy(card)) {
        return kTrue;
    }
    return CheckCardPlayedInGame(GetRensNeighbour(card));
}

namespace {

int16_t RensCardAllowed(int32_t card, const CardsInGame &laid)
{
    // Same rule as CheckRensCardAllowed, but tested against a snapshot instead of walking the
    // passes each time.
    return Truth(IsBoy(card) || laid.Holds(GetRensNeighbour(card)));
}

} // namespace

int32_t GetPassStarterCard()
{
    auto pass = CurrentPass();
    return pass ? CardOfSeat(*pass, Global().PassStartedAt) : 0;
}

int32_t GetPassColor()
{
    return GetColorOf(GetPassStarterCard());
}

int16_t CheckCardAllowed(int16_t seat, int32_t card)
{
    return CheckCardAllowed(seat, card, CardsInGame());
}

int16_t CheckCardAllowed(int16_t /*seat*/, int32_t card, const CardsInGame &laid)
{
    ProgramGlobal &g = Global();
    // A card already laid in this game is never allowed again.
    if (laid.Holds(card)) {
        return kFalse;
    }
    if (g.CurrentGameType == GameRens) {
        return RensCardAllowed(card, laid);
    }
    // The first card of a trick may be of any colour.
    if (g.CardsInPass == 0) {
        return kTrue;
    }
    const int32_t led = GetPassColor();
    if (GetColorOf(card) == led) {
        return kTrue;
    }
    // Off-colour cards are allowed only when the mind of the player to move reports 0 for the led
    // colour from GotAColorNotPlayed.
    return Truth(g.PlayersMinds(g.CurrentPlayer).GotAColorNotPlayed(led) == 0);
}

int16_t IsBiggerOrEqual(int32_t a, int32_t b)
{
    // Equal codes count as bigger, so a card compared with itself wins.
    if (a == b || IsAce(a)) {
        return kTrue;
    }
    if (IsAce(b)) {
        return kFalse;
    }
    return Truth(a < b);
}

int16_t GetBiggestOfColor(const Pass &pass, int32_t colour)
{
    int16_t winner = -1;
    int32_t best = 0;
    for (int seat = 0; seat < SeatCount; ++seat) {
        const int32_t card = CardOfSeat(pass, seat);
        if (GetColorOf(card) != colour) {
            continue;
        }
        // The first card of the colour is taken before any comparison; 0 in best is never
        // compared.
        if (winner < 0 || IsBiggerOrEqual(card, best)) {
            best = card;
            winner = static_cast<int16_t>(seat);
        }
    }
    return winner;
}

int16_t GetPassWinner(const Pass &pass)
{
    return GetPassWinner(pass, Global().CurrentGameType);
}

int16_t GetPassWinner(const Pass &pass, int32_t contract)
{
    if (contract == GameRens) {
        // In the layout game the set owner takes every cycle, whatever was laid.
        return Global().SetOwner;
    }
    return GetBiggestOfColor(pass, GetColorOf(CardOfSeat(pass, pass.StartedAt)));
}

namespace {

int CountSlots(const Pass &pass, bool (*counts)(int32_t))
{
    int n = 0;
    for (int seat = 0; seat < SeatCount; ++seat) {
        n += counts(CardOfSeat(pass, seat)) ? 1 : 0;
    }
    return n;
}

} // namespace

int16_t GetPassScore(int32_t contract, const Pass &pass)
{
    const ContractRow *row = ContractOf(contract);
    const int unit = row != nullptr ? row->penaltyUnit : 0;
    switch (contract) {
    case GameDinar:
        return static_cast<int16_t>(unit *
                                    CountSlots(pass, [](int32_t c) { return GetColorOf(c) == ColorDinar; }));
    case GameGirls:
        return static_cast<int16_t>(unit * CountSlots(pass, IsQueen));
    case GameOld:
        // The old-heart penalty is charged once per pass, while dinars and queens are charged per
        // card: two queens in a pass cost twice the unit.
        return CountSlots(pass, [](int32_t c) { return c == mycnstOldHart; }) > 0 ? unit : 0;
    case GameLatch:
        return static_cast<int16_t>(unit);
    default:
        return 0;
    }
}

namespace {

bool HoldsATwo(int seat)
{
    // Laid cards stay in the hand, so a Two that was already played still counts.
    for (const auto &colour : Global().PlayersCards(seat).myCards) {
        for (const auto &card : colour->myColorCards) {
            if (IsTwo(card->myIs)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

int16_t NotBetween(int16_t &TwosWith)
{
    const bool a = HoldsATwo(0) || HoldsATwo(2);
    const bool b = HoldsATwo(1) || HoldsATwo(3);
    // Partnership 0 is checked first, so when no seat holds a Two, TwosWith becomes 1.
    if (!a) {
        TwosWith = 1;
        return kFalse;
    }
    if (!b) {
        TwosWith = 0;
        return kFalse;
    }
    return kTrue;
}

int16_t CheckGotAnyToPlay(int16_t /*PlayerNbr*/)
{
    ProgramGlobal &g = Global();
    const int seat = g.CurrentPlayer;
    PlayerCards &hand = g.PlayersCards(seat);
    // A seat that is out, or has laid all 13 cards, has nothing to play.
    if (g.PlayersMinds(seat).IamOutFromGame || hand.PlayedCount == 13) {
        return kFalse;
    }
    if (g.CurrentGameType != GameRens) {
        return kTrue;
    }
    const CardsInGame laid;
    for (const auto &colour : hand.myCards) {
        for (const auto &card : colour->myColorCards) {
            // Cards already laid are still in the hand, so they are filtered out against the
            // snapshot.
            if (!laid.Holds(card->myIs) && RensCardAllowed(card->myIs, laid)) {
                return kTrue;
            }
        }
    }
    return kFalse;
}

} // namespace ulvo
