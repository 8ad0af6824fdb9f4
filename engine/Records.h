#pragma once

#include "engine/KeyedCollection.h"

#include <cstdint>

// The hand and the match record: plain data with public fields and one Clear each. Other
// components reach several of these members by name, so the names are fixed.
namespace ulvo {

// One card of a hand. A laid card stays in the hand with myPlayed set.
struct OneCard
{
    int32_t myIs = 0;
    int16_t myPlayed = 0;
    int32_t myColor = 0;
    int16_t mySpecified = 0;
    int16_t myPropabiliy = 0;

    void Clear() {}
};

// The cards of one colour of a hand, keyed by CardConstName, in the order dealt.
struct ColorCollection
{
    KeyedCollection<OneCard> myColorCards;
    int16_t mycount = 0; // 1 once the colour reached the seat
    int16_t myPropability = 0;
    int32_t myColor = 0;

    void Clear();
};

// One seat's hand: a colour collection per colour dealt, keyed by ColorName, in the order each
// colour first reached the seat.
struct PlayerCards
{
    KeyedCollection<ColorCollection> myCards;
    int16_t AllCount = 0;
    int16_t PlayedCount = 0; // cards laid in the current game

    void Clear();
};

// One trick, or one cycle of four turns in the layout game. p1..p4 are the cards of seats 0..3:
// 0 not laid yet, 53 a layout-game turn without a card.
struct Pass
{
    int32_t p1 = 0;
    int32_t p2 = 0;
    int32_t p3 = 0;
    int32_t p4 = 0;
    int16_t StartedAt = 0;

    void Clear() {}
};

// One contract played in a set; the last pass is the one in progress.
struct game
{
    int32_t gameType = 0;
    KeyedCollection<Pass> passes;

    void Clear();
};

// One set: its games keyed by ToStringGame, its owner and the layout-game places of seats 0..3.
struct mySet
{
    KeyedCollection<game> games;
    int16_t PlayerNbr = 0;
    int16_t ZeroIs = 0;
    int16_t OneIs = 0;
    int16_t TwoIs = 0;
    int16_t ThreeIs = 0;

    void Clear();
};

// The record of the running match.
struct Match
{
    KeyedCollection<mySet> Sets;
    int16_t StartAt = 0;

    void Clear();
};

// The slot p1..p4 of a seat 0..3; 0 for any other seat.
int32_t CardOfSeat(const Pass &pass, int seat);
// Writes the slot of a seat 0..3; other seats change nothing.
void SetCardOfSeat(Pass &pass, int seat, int32_t card);

// The place field ZeroIs..ThreeIs of a seat 0..3 (-1 for any other seat).
int16_t PlaceOfSeat(const mySet &set, int seat);
// Writes the place field of a seat 0..3; other seats change nothing.
void SetPlaceOfSeat(mySet &set, int seat, int16_t place);

} // namespace ulvo
