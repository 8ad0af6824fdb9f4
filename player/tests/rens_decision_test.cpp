/*
 * Checks the card that seat 1's YourTurn returns in the layout game, over a table of small
 * positions. For each case the fixture is rebuilt and the partners mode and shown-twos flag are
 * set. Hands are then dealt, and seat 0 lays its listed cards one per pass while the other three
 * seats pass. Seat 0 then passes, so seat 1 is to move.
 */
#include "RensFixture.h"

#include <string>
#include <vector>

// The layout-game card a computer seat lays, from its colour wish, its best card and its card
// values together, on small positions.
namespace ulvo::testing {
namespace {

struct DecisionCase
{
    const char *name;
    // Copied into Global().PartnersMode; the cases use 1 and 2.
    int32_t partners;
    // Copied into Global().ShowTwos.
    int16_t showTwos;
    std::vector<int32_t> hand1; // seat 1, to move
    std::vector<int32_t> hand3; // its partner with partners
    std::vector<int32_t> laid0; // seat 0 lays these, one a pass, seats 1..3 passing
    std::vector<int32_t> kept0; // and holds these
    int32_t expected;
};

class RensDecisionTest : public RensFixture
{
protected:
    void Play(const DecisionCase &c)
    {
        Global().PartnersMode = c.partners;
        Global().ShowTwos = c.showTwos;
        for (int32_t card : c.hand1) {
            Deal(1, {card});
        }
        for (int32_t card : c.hand3) {
            Deal(3, {card});
        }
        // Both the laid and the kept cards go to seat 0, laid ones first.
        for (const auto *cards : {&c.laid0, &c.kept0}) {
            for (int32_t card : *cards) {
                Deal(0, {card});
            }
        }
        StartGame(0);
        for (int32_t card : c.laid0) {
            LayAll({card, NoCard, NoCard, NoCard});
        }
        // Seat 0's closing pass gives the turn to seat 1; a failed assertion returns from Play
        // only.
        Lay(NoCard);
        ASSERT_EQ(Global().CurrentPlayer, 1);
    }
};

TEST_F(RensDecisionTest, CardLaidInLayoutPositions)
{
    // The third and fourth cases differ only in the shown-twos flag, which moves the pick from the
    // Hart jack to the Sbat jack, the colour of the partner's two.
    const std::vector<DecisionCase> cases = {
        {"the colour with a blocked low card is opened at its jack",
         2,
         0,
         {Card(Jack, Dinar), Card(Ten, Dinar), Card(Nine, Dinar), Card(Five, Dinar), Card(Jack, Hart),
          Card(Queen, Hart)},
         {},
         {},
         {},
         Card(Jack, Dinar)},
        {"a whole hand of its own: the jack that holds its eight",
         2,
         0,
         {Card(Jack, Sbat), Card(Queen, Sbat), Card(King, Sbat), Card(Ace, Sbat), Card(Jack, Baston),
          Card(Ten, Baston), Card(Nine, Baston), Card(Eight, Baston)},
         {},
         {},
         {},
         Card(Jack, Baston)},
        {"without its partner's two in view, the farther blocked two leads",
         1,
         0,
         {Card(Jack, Sbat), Card(Three, Sbat), Card(Jack, Hart), Card(Two, Hart)},
         {Card(Two, Sbat)},
         {Card(Jack, Dinar)},
         {Card(Two, Dinar)},
         Card(Jack, Hart)},
        {"with the twos shown, the colour of the partner's waiting two leads",
         1,
         1,
         {Card(Jack, Sbat), Card(Three, Sbat), Card(Jack, Hart), Card(Two, Hart)},
         {Card(Two, Sbat)},
         {Card(Jack, Dinar)},
         {Card(Two, Dinar)},
         Card(Jack, Sbat)},
        {"the run already opened goes on toward the blocked card",
         2,
         0,
         {Card(Ten, Hart), Card(Nine, Hart), Card(Four, Hart), Card(Jack, Baston), Card(Queen, Baston)},
         {},
         {Card(Jack, Hart)},
         {},
         Card(Ten, Hart)},
    };
    for (const DecisionCase &c : cases) {
        SCOPED_TRACE(c.name);
        // TearDown then SetUp gives each case a fresh fixture, so no deal or laid card carries
        // over between cases.
        TearDown();
        SetUp();
        Play(c);
        EXPECT_EQ(Global().PlayersMinds(1).YourTurn(), c.expected);
    }
}

} // namespace
} // namespace ulvo::testing
