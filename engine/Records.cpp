/*
 * Each Clear empties its record's keyed collection, and the seat functions map seats 0..3 onto the
 * named fields p1..p4 and ZeroIs..ThreeIs through member-pointer tables. Callers can then index by
 * seat instead of naming fields, and a seat outside 0..3 reads 0 or -1 and writes nothing.
 */
#include "engine/Records.h"

namespace ulvo {

void ColorCollection::Clear()
{
    EmptyCollection(myColorCards);
}

void PlayerCards::Clear()
{
    EmptyCollection(myCards);
}

void game::Clear()
{
    EmptyCollection(passes);
}

void mySet::Clear()
{
    EmptyCollection(games);
}

void Match::Clear()
{
    EmptyCollection(Sets);
}

namespace {

// The array index is the seat: seat 2 reaches p3 or TwoIs; IsSeat guards every lookup into these
// tables.
constexpr int32_t Pass::*PassSlots[] = {&Pass::p1, &Pass::p2, &Pass::p3, &Pass::p4};
constexpr int16_t mySet::*PlaceFields[] = {&mySet::ZeroIs, &mySet::OneIs, &mySet::TwoIs, &mySet::ThreeIs};

bool IsSeat(int seat)
{
    return seat >= 0 && seat < 4;
}

} // namespace

int32_t CardOfSeat(const Pass &pass, int seat)
{
    return IsSeat(seat) ? pass.*PassSlots[seat] : 0;
}

void SetCardOfSeat(Pass &pass, int seat, int32_t card)
{
    if (IsSeat(seat)) {
        pass.*PassSlots[seat] = card;
    }
}

int16_t PlaceOfSeat(const mySet &set, int seat)
{
    return IsSeat(seat) ? set.*PlaceFields[seat] : -1;
}

void SetPlaceOfSeat(mySet &set, int seat, int16_t place)
{
    if (IsSeat(seat)) {
        set.*PlaceFields[seat] = place;
    }
}

} // namespace ulvo
