/*
 * Tests how the computer player picks a contract. Each mark from ThGetGameSelMark is checked
 * against numbers worked out by hand and against ReferenceHand, which recomputes every mark from a
 * plain list of cards. ContractChoiceTest puts the hand in seat 2, and SetHasPlayed fills the
 * current set so that only unplayed contracts stay candidates. ExpectedChoice then predicts the
 * pick. PlayerMindTestAccess reaches ChooseContract, PickBestContract and MaxMark from outside the
 * class; the last two are also tested alone on fixed numbers.
 */
#include "PlayerFixture.h"

#include <algorithm>
#include <vector>

namespace ulvo {

// Static forwarders into PlayerMind. PickBestContract is static, so Pick needs no mind.
struct PlayerMindTestAccess
{
    static int32_t ChooseContract(PlayerMind &mind) { return mind.ChooseContract(); }
    static int32_t Pick(const std::vector<int32_t> &candidates, const std::vector<double> &marks)
    {
        return PlayerMind::PickBestContract(candidates, marks);
    }
    static double MaxMark(const PlayerMind &mind, int16_t n, double a, double b, double c, double d)
    {
        return mind.MaxMark(n, a, b, c, d);
    }
};

namespace {

// The contract marks worked out afresh from a plain list of cards, counting the outside cards
// below each own card directly.
class ReferenceHand
{
public:
    explicit ReferenceHand(std::vector<int32_t> cards) : cards_(std::move(cards)) {}

    // Contracts 1 to 5 each have their own formula, and most end by dividing by a fixed scale.
    // Contract 6 is the mean of contracts 1 to 4, and any other number marks 0.
    double Mark(int32_t contract) const
    {
        switch (contract) {
        case 1: {
            const double m = MeanCover();
            const double t = std::max({0.0, Shape(4), Shape(2), Shape(3)});
            // Blends the mean cover with the best shape, weighted by how many Dinar (colour 1)
            // cards are held. With no Dinar card, L(1) is 0, so u is half the mean cover.
            const double u = ((1 - L(1) / 13) * m + L(1) * t / 13) / 2;
            return ((Cover(1) + u) / 2) / 0.537393856143856;
        }
        case 2: {
            const double t = std::max({0.0, Shape(4), Shape(3), Shape(1), Shape(2)});
            double sum = 0;
            for (int c : {1, 3, 2, 4}) {
                // Position 1 of a colour (position 0 is the king) is the queen of colour c. For
                // example, colour 3 gives card 28.
                const int queen = (c - 1) * 13 + 2;
                sum += Holds(queen) ? t * L(c) / 13 : Cover(c);
            }
            return (sum / 4) / 0.639194139194139;
        }
        case 3: {
            // Card 14 is colour 2, position 0: the king of hearts. When it is held, this product
            // is the mark itself and is not divided by a scale.
            if (Holds(14)) {
                const double r = (Rank(4) + Rank(1) + Rank(2) + Rank(3)) / 4;
                const double b = std::max({0.0, Shape(4), Shape(3), Shape(1), Shape(2)});
                return std::max({0.0, r, MeanCover()}) * b * L(2) / 13;
            }
            int above = 0, below = 0;
            for (int32_t card : cards_) {
                // Only the ace has strength above 12. So "above" is 1 only when the ace of hearts
                // is held. For example, the ace plus two lower hearts gives 1 - 1/3 = 2/3.
                if (Colour(card) == 2 && card != 14) {
                    (Strength(card) > 12 ? above : below) += 1;
                }
            }
            const double m = (Cover(4) + Cover(1) + Cover(3)) / 3;
            return (1 - static_cast<double>(above) / (below + 1)) * m / 0.586147186147186;
        }
        case 4:
            return MeanCover() / 0.60515873015873;
        case 5: {
            double sum = 0;
            for (int c : {4, 3, 1, 2}) {
                const double low = Lowest(c);
                // Fewer gaps in a long colour raise this term. A colour with no cards gives 0,
                // because L(c) is 0.
                const double gaps = (1 - Gaps(c) / 6.0) * L(c) / 13;
                // Position 2 of the colour is the jack.
                const double jack = Holds((c - 1) * 13 + 3) ? L(c) / 13 : (1 - L(c) / 13) * low;
                sum += std::max({0.0, low, jack, (low + gaps) / 2});
            }
            return (sum / 4) / 0.771164021164021;
        }
        case 6:
            return (Mark(2) + Mark(1) + Mark(4) + Mark(3)) / 4;
        default:
            return 0;
        }
    }

private:
    static int Colour(int32_t card) { return (card - 1) / 13 + 1; }
    // Maps positions to strengths 1 (two) to 13 (ace). For example, card 39 is position 12 of
    // colour 3, so strength 13.
    static int Strength(int32_t card)
    {
        const int position = (card - 1) % 13; // 0 king .. 11 two, 12 ace
        return position == 12 ? 13 : 12 - position;
    }
    bool Holds(int32_t card) const { return std::count(cards_.begin(), cards_.end(), card) > 0; }
    std::vector<int> Strengths(int colour) const
    {
        std::vector<int> s;
        for (int32_t card : cards_) {
            if (Colour(card) == colour) {
                s.push_back(Strength(card));
            }
        }
        std::sort(s.begin(), s.end());
        return s;
    }
    double L(int colour) const { return static_cast<double>(Strengths(colour).size()); }
    // For each own card of strength between low and high, takes (1 + outside cards below it) /
    // outside cards, then averages. A lone ace has 12 outside cards, all below it, so (1 + 12) /
    // 12 = 13/12. Returns 0 for a full colour or when no card is in range.
    double Rank(int colour, int low = 1, int high = 13) const
    {
        const std::vector<int> own = Strengths(colour);
        const int outside = 13 - static_cast<int>(own.size());
        if (outside == 0) {
            return 0;
        }
        double sum = 0;
        int count = 0;
        for (int s : own) {
            if (s < low || s > high) {
                continue;
            }
            int outsideBelow = 0;
            for (int t = 1; t < s; ++t) {
                outsideBelow += std::count(own.begin(), own.end(), t) == 0 ? 1 : 0;
            }
            sum += (1.0 + outsideBelow) / outside;
            ++count;
        }
        return count == 0 ? 0 : sum / count;
    }
    double Cover(int colour) const { return 1 - Rank(colour); }
    double MeanCover() const { return (Cover(4) + Cover(1) + Cover(2) + Cover(3)) / 4; }
    // Rewards high cards (strength 8 to 13) and penalises low ones (strength 1 to 7) by inverting
    // their rank.
    double Shape(int colour) const { return (Rank(colour, 8, 13) + (1 - Rank(colour, 1, 7))) / 2; }
    // Counts neighbouring held strengths that differ by 2 or more. For example, strengths 3, 4, 7,
    // 10 give 2 gaps.
    int Gaps(int colour) const
    {
        const std::vector<int> s = Strengths(colour);
        int gaps = 0;
        for (size_t i = 1; i < s.size(); ++i) {
            gaps += s[i] - s[i - 1] >= 2 ? 1 : 0;
        }
        return gaps;
    }
    double Lowest(int colour) const
    {
        const std::vector<int> s = Strengths(colour);
        // The lowest held strength as a fraction of 13, so a lone ace gives 1.
        return s.empty() ? 0 : s.front() / 13.0;
    }

    std::vector<int32_t> cards_;
};

// Balanced; jacks and low cards; top cards in every colour.
const std::vector<int32_t> Balanced = {13, 4, 9, 14, 20, 25, 28, 31, 35, 38, 42, 46, 51};
const std::vector<int32_t> LowJacks = {3, 10, 11, 12, 16, 23, 24, 29, 37, 38, 42, 50, 51};
const std::vector<int32_t> TopCards = {13, 26, 15, 16, 39, 27, 28, 29, 52, 40, 41, 42, 43};

class ContractChoiceTest : public PlayerFixture
{
protected:
    // Every test in this fixture works on seat 2.
    static PlayerMind &Owner() { return Global().PlayersMinds(2); }

    static void GiveOwner(const std::vector<int32_t> &cards)
    {
        for (int32_t card : cards) {
            AddACardToPlayerCards(card, 2, GetColorOf(card));
        }
    }

    // The current set has played these contracts; the next game is being chosen.
    static void SetHasPlayed(std::initializer_list<int32_t> contracts)
    {
        ProgramGlobal &g = Global();
        // A fresh Match on each call, so a second call replaces the set built by the first.
        // GameIndex is set to the number of games already filed, which points at the game being
        // chosen.
        g.CurrentMatchSlot = std::make_shared<Match>();
        auto set = std::make_shared<mySet>();
        for (int32_t contract : contracts) {
            auto played = std::make_shared<game>();
            played->gameType = contract;
            set->games.Add(played, ToStringGame(contract));
        }
        g.CurrentMatch().Sets.Add(set);
        g.SetIndex = 0;
        g.GameIndex = static_cast<int16_t>(contracts.size());
    }

    // The expected choice: the highest mark, ties to the later candidate; when all are below 0,
    // the least negative.
    static int32_t ExpectedChoice(const ReferenceHand &hand, const std::vector<int32_t> &candidates)
    {
        // Starting from the first candidate's mark means a list whose marks are all negative still
        // returns its largest mark. The >= comparison lets a later equal mark take over.
        int32_t choice = candidates.front();
        double best = hand.Mark(choice);
        for (int32_t candidate : candidates) {
            if (hand.Mark(candidate) >= best) {
                best = hand.Mark(candidate);
                choice = candidate;
            }
        }
        return choice;
    }
};

TEST_F(ContractChoiceTest, ALoneAceOfSbatWorkedOutByHand)
{
    GiveOwner({39});
    PlayerMind &owner = Owner();
    // Cover shares: Sbat 1 - 13/12, the three colours not held 1. No queen is held, so the
    // Girls mark is the mean cover share.
    const double meanCover = (3 + (1 - 13.0 / 12)) / 4;    // 35/48
    const double u = ((1 - 0.0 / 13) * meanCover + 0) / 2; // no Dinar card
    EXPECT_NEAR(owner.ThGetGameSelMark(1), ((1 + u) / 2) / 0.537393856143856, 1e-15);
    EXPECT_NEAR(owner.ThGetGameSelMark(2), meanCover / 0.639194139194139, 1e-15);
    EXPECT_NEAR(owner.ThGetGameSelMark(3), ((2 + (1 - 13.0 / 12)) / 3) / 0.586147186147186, 1e-15);
    EXPECT_NEAR(owner.ThGetGameSelMark(4), meanCover / 0.60515873015873, 1e-15);
    // Sbat: lowest 13/13 = 1 beats its jack and gap values; the other colours give 0.
    EXPECT_NEAR(owner.ThGetGameSelMark(5), (1.0 / 4) / 0.771164021164021, 1e-15);
    // With CrazyMode off, 0, 6 and 7 all mark 0, even though the reference formula gives contract
    // 6 the mean of four marks.
    for (int32_t other : {0, 6, 7}) {
        EXPECT_EQ(owner.ThGetGameSelMark(other), 0);
    }
    // 1.2696 (Dinar) is the highest of 0.3242, 1.1408, 1.0900, 1.2049, 1.2696.
    EXPECT_EQ(PlayerMindTestAccess::ChooseContract(owner), GameDinar);
}

TEST_F(ContractChoiceTest, AHeldKingOfHeartsIsWeighedUnscaled)
{
    GiveOwner({14});
    // Hearts: rank share 12/12; mean rank 1/4, mean cover 3/4; heart shape (1 + 1) / 2.
    EXPECT_NEAR(Owner().ThGetGameSelMark(3), 0.75 * 1.0 * 1 / 13, 1e-15);
}

TEST_F(ContractChoiceTest, MarksOfWholeHandsMatchAnIndependentCalculation)
{
    for (const auto *cards : {&Balanced, &LowJacks, &TopCards}) {
        // SetUp clears the fixture so that each hand starts with empty seats.
        SetUp();
        GiveOwner(*cards);
        const ReferenceHand hand(*cards);
        for (int32_t contract = 1; contract <= 5; ++contract) {
            EXPECT_NEAR(Owner().ThGetGameSelMark(contract), hand.Mark(contract), 1e-12)
                << "contract " << contract << " hand of " << cards->front();
        }
        // The candidate order matters, because ties go to the later one.
        EXPECT_EQ(PlayerMindTestAccess::ChooseContract(Owner()), ExpectedChoice(hand, {5, 2, 3, 4, 1}));
    }
}

TEST_F(ContractChoiceTest, OnlyContractsNotYetPlayedInTheSetAreCandidates)
{
    GiveOwner(Balanced);
    const ReferenceHand hand(Balanced);
    SetHasPlayed({GameDinar, GameLatch});
    EXPECT_EQ(PlayerMindTestAccess::ChooseContract(Owner()), ExpectedChoice(hand, {5, 2, 3}));
    // Four contracts are filed, so only GameOld is left, whatever its mark.
    SetHasPlayed({GameDinar, GameLatch, GameRens, GameGirls});
    EXPECT_EQ(PlayerMindTestAccess::ChooseContract(Owner()), GameOld);
}

TEST_F(ContractChoiceTest, WhenEveryRemainingMarkIsNegativeTheLeastNegativeIsTaken)
{
    GiveOwner(TopCards);
    const ReferenceHand hand(TopCards);
    for (int32_t contract : {1, 3, 4}) {
        // Makes sure this hand really reaches the all-negative path.
        ASSERT_LT(hand.Mark(contract), 0) << contract;
    }
    SetHasPlayed({GameRens, GameGirls});
    EXPECT_EQ(PlayerMindTestAccess::ChooseContract(Owner()), ExpectedChoice(hand, {3, 4, 1}));
}

TEST_F(ContractChoiceTest, TheCrazyTypeWeighsTheLayoutGameAgainstTheMeanOfTheFour)
{
    Global().CrazyMode = kTrue;
    int layoutChosen = 0;
    for (const auto *cards : {&Balanced, &LowJacks, &TopCards}) {
        SetUp();
        Global().CrazyMode = kTrue;
        GiveOwner(*cards);
        const ReferenceHand hand(*cards);
        const int32_t expected = ExpectedChoice(hand, {5, 6});
        // The count must end strictly between 0 and 3, so both crazy-mode candidates are picked at
        // least once across the three hands.
        layoutChosen += expected == GameRens ? 1 : 0;
        EXPECT_EQ(PlayerMindTestAccess::ChooseContract(Owner()), expected);
        SetHasPlayed({GameCrasy});
        // Once GameCrasy is filed, GameRens is the only candidate left.
        EXPECT_EQ(PlayerMindTestAccess::ChooseContract(Owner()), GameRens);
    }
    EXPECT_GT(layoutChosen, 0);
    EXPECT_LT(layoutChosen, 3);
}

TEST(ContractPickTest, TiesGoToTheLaterCandidateAndANegativeMarkIsNeverPreferred)
{
    // Ties go to the later candidate: 2 and 3 tie at 0.9, so 3; the all-zero case gives 1, the
    // last. Among negatives, -0.1 beats -0.3, and the later of two equal values wins.
    const struct
    {
        std::vector<int32_t> candidates;
        std::vector<double> marks;
        int32_t expected;
    } cases[] = {
        {{5, 2, 3, 4, 1}, {0.5, 0.9, 0.9, 0.2, 0.1}, 3},
        {{5, 2, 3, 4, 1}, {0, 0, 0, 0, 0}, 1},
        {{3, 4, 1}, {-0.1, 0.0, -0.2}, 4},
        {{3, 4, 1}, {-0.3, -0.1, -0.1}, 1},
        {{3, 4, 1}, {-0.05, -0.1, -0.2}, 3},
        {{5, 6}, {1.0, 1.0}, 6},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(PlayerMindTestAccess::Pick(c.candidates, c.marks), c.expected);
    }
}

TEST(MaxMarkTest, LargestOfZeroAndTheFirstNValues)
{
    PlayerMind mind;
    // Only the first n values count, so with n = 2 the 5s are ignored and the floor of 0 wins.
    // With n = 3, the 9 is ignored.
    EXPECT_EQ(PlayerMindTestAccess::MaxMark(mind, 2, -1, -2, 5, 5), 0);
    EXPECT_EQ(PlayerMindTestAccess::MaxMark(mind, 3, 0.2, 0.7, 0.4, 9), 0.7);
    EXPECT_EQ(PlayerMindTestAccess::MaxMark(mind, 4, 0.2, 0.7, 0.4, 9), 9);
}

} // namespace
} // namespace ulvo
