#pragma once

#include <array>
#include <cstdint>
#include <optional>

// The figures that one card decision reads again and again, computed once: the unplayed cards of
// the four hands as strength bits, and the estimators of the observer that the rating of every
// card (four ratings a card in Crazy) asks for with the same arguments. They are valid while the
// decision's scope lives, because nothing a decision reads changes before its card is chosen.
namespace ulvo {

// Per seat 0..3 and colour 1..4 (index 0 unused): bit s set for each unplayed card of strength
// s in the seat's hand, and whether the seat holds a collection of the colour at all.
struct HandMasks
{
    std::array<std::array<uint16_t, 5>, 4> Unplayed{};
    std::array<std::array<bool, 5>, 4> Dealt{};
};

// Reads the four hands now.
HandMasks ReadHandMasks();

struct DecisionFigures
{
    using Figure = std::optional<double>;

    int16_t Observer = 0;
    HandMasks Hands;
    // By seat and colour.
    std::array<std::array<Figure, 5>, 4> OwnColorShare{};
    std::array<std::array<Figure, 5>, 4> OwnCardsBeatShare{};
    // The observer's view of a seat in a colour.
    std::array<std::array<Figure, 5>, 4> PlayerColorStrength{};
    std::array<std::array<Figure, 5>, 4> ColorOutlook{};
    std::array<std::array<Figure, 5>, 4> QueenHolderChance{};
    std::array<Figure, 4> OldHartMark{};
    // The observer's cards 1..52.
    std::array<Figure, 53> CardBeatenShare{};
    std::array<Figure, 53> OpponentTakesTrick{};
    Figure CurrentTrickRisk;
    // The layout game: the laid cards as RensLaidCards reads them, and whether each seat's hand
    // is all self-playable against them.
    std::optional<uint64_t> RensLaid;
    std::array<std::optional<int16_t>, 4> RensAllSelfPlayable{};
};

// Makes the figures of one observer's decision current for its lifetime; the hands are read
// when it starts.
class DecisionScope
{
public:
    explicit DecisionScope(int16_t observer);
    ~DecisionScope();
    DecisionScope(const DecisionScope &) = delete;
    DecisionScope &operator=(const DecisionScope &) = delete;

private:
    DecisionFigures figures_;
    DecisionFigures *previous_;
};

// The hand masks of the decision under way, or the hands read into scratch when none is.
const HandMasks &CurrentHandMasks(HandMasks &scratch);

// The decision under way when it is the observer's; null otherwise.
DecisionFigures *FiguresOf(int16_t observer);

// A figure of the decision under way, computed on first use; without a decision (a null table),
// computed every time.
template <class Table, class Compute> double Remember(Table *table, int index, Compute compute)
{
    if (table == nullptr || index < 0 || index >= static_cast<int>(table->size())) {
        return compute();
    }
    auto &figure = (*table)[index];
    if (!figure) {
        figure = compute();
    }
    return *figure;
}

} // namespace ulvo
