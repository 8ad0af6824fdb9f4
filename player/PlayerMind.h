#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace ulvo {

class GameHost;
struct OneCard;

// The cards a seat may lay now, in the order they are rated: the colours Baston, Dinar, Hart,
// Sbat, each in the order of the hand. The hand holds the cards.
class PlayableCards
{
public:
    void Add(OneCard *card)
    {
        if (count_ < static_cast<int>(cards_.size())) {
            cards_[count_++] = card;
        }
    }
    int Count() const { return count_; }
    OneCard *const *begin() const { return cards_.data(); }
    OneCard *const *end() const { return cards_.data() + count_; }

private:
    std::array<OneCard *, 13> cards_{};
    int count_ = 0;
};

// The player of one seat: the match engine asks it for the seat's decisions. It answers for the
// local human (through the table window's dialogs), a computer seat (the computer's reasoning)
// and, in remote play, the person at the other machine (through the link).
//
// Seat kinds: local human IamHuman true and IamRemote false; computer both false; remote
// IamRemote true. The three decisions are virtual so that tests can script a seat.
class PlayerMind
{
public:
    PlayerMind() = default;
    virtual ~PlayerMind() = default;

    int16_t IamHuman = 0;
    int16_t IamRemote = 0;
    int16_t IamOutFromGame = 0; // laid all 13 cards in this game; kept by the engine
    int16_t MyNbr = 0;

    // The contract to play when the seat owns the set: 1..6, or 7 for a new deal (offered to a
    // person only at the first game of a match, once).
    virtual int32_t WhatsYourGame();

    // A contract the other side sent for this seat as owner: true when the contract list would
    // offer it to the seat now (new cards only to the remote person, once, at the first game).
    // For the remote person it counts as the list shown, as on the other side.
    bool TakeListedContract(int32_t contract);

    // Link kind byte to contract: 77 -> 7, 79 -> 2, 80 -> 1, 81 -> 4, 82 -> 3, 83 -> 6, else 5.
    int32_t MessageToGame(int32_t TheMsg) const;
    // Contract to link kind byte (the inverse; 0 for anything else).
    int32_t GameToMessage(int32_t TheGame) const;

    // The card the seat lays now, 1..52, marked played in the seat's hand for seats 1..3; 0 when
    // no card could be chosen (after the "equal zero" notice).
    virtual int32_t YourTurn();

    // The mycount of the seat's collection of the colour (1 once dealt), 0 without one.
    int16_t GotAColor(int32_t SearchColor) const;
    // The seat's cards of the colour not laid yet.
    int16_t GotAColorNotPlayed(int32_t SearchColor) const;

    void Clear() {}

    // Does the seat want a new deal (asked only of a seat that holds a redeal excuse).
    virtual int16_t QueryRegarbel();

    // The seat's hand mark for a contract 1..5 (0 for any other code).
    double ThGetGameSelMark(int32_t TheGame);

    // HisNbr is this seat, or with partners (PartnersMode 1) its partner.
    int16_t IsFriend(int16_t HisNbr) const;

    // The window that asks the seat's person and shows its notices: the host of the match engine
    // that asks the seat (the engine sets it); not owned.
    void SetHost(GameHost *host) { host_ = host; }
    GameHost *Host() const { return host_; }

protected:
    bool IsLocalHuman() const;
    // In remote play this seat's decisions arrive over the link instead of being made here.
    bool ReceivesOverLink() const;

private:
    friend struct PlayerMindTestAccess;

    int16_t NewCardsOffered = 0;
    GameHost *host_ = nullptr;

    // The contract list's flags for the seat now (true = entry left out); the last is new cards.
    std::vector<int16_t> ContractListFlags() const;
    // The same for the local person, who is now shown the list.
    std::vector<int16_t> HumanContractFlags();
    int32_t HumanContract();

    // The computer's reasoning.
    int32_t ChooseContract();
    double MaxMark(int16_t n, double a, double b, double c, double d) const;
    // The candidate with the highest mark, ties to the later one.
    static int32_t PickBestContract(const std::vector<int32_t> &candidates, const std::vector<double> &marks);
    double DinarSelMark() const;
    double GirlsSelMark() const;
    double OldHartSelMark() const;
    double RensSelMark() const;
    int32_t ChooseCard();
    PlayableCards BuildPlayableCards();
    // The playable card with the highest rating, ties to the later one; null for none.
    OneCard *BestRatedCard(const PlayableCards &playable);
    double RateCard(int32_t contract, OneCard &card, int16_t CannotFollow, int16_t TrickCount,
                    int16_t RensByValue, int32_t RensPick, int32_t RensColor, double RensDirection,
                    int16_t KingOfHeartsShed);
    // The rating of a card in the Crazy contract: the four trick ratings weighted.
    double RateCrazyCard(OneCard &card, int16_t CannotFollow, int16_t TrickCount, int16_t KingOfHeartsShed);
    // The last step of every rating: the seat's level blurs it.
    double AddLevelNoise(double rating) const;

    // The seat's level: 1 Weak, 2 Medium, 3 Smart (seat 0 is always 3).
    int16_t GetLevel() const;
};

} // namespace ulvo
