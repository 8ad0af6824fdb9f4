/*
 * Turns the engine's art actions into changes on the table window. UpdateArt first passes each
 * action to an optional recorder, then dispatches it to one handler that shows, hides or fills
 * card controls, labels and icons and plays numbered sounds. The handlers read the shared game
 * state from Global(): the current contract, each seat's cards, and the set owner and indices.
 * Seat 0 is the human, whose hand fills UserControl11 places 0..12, with exposed Twos in 13..16.
 * Seats 1..3 index UserControl21 by seat - 1 and TwosControl in blocks of four, and UserControl12
 * holds one trick place per seat.
 */
#include "table/Form1.h"

#include "engine/CardCodes.h"
#include "engine/ProgramGlobal.h"
#include "table/ContractLooks.h"
#include "table/ProgramFolder.h"
#include "table/TablePictures.h"

#include <QCoreApplication>
#include <QLabel>

#include <algorithm>

namespace ulvo {

namespace {

template <class Controls> void HideAll(Controls &controls)
{
    for (auto &control : controls)
        control.SetVisible(false);
}

template <class Widgets> void HideWidgets(Widgets &widgets)
{
    for (auto *widget : widgets)
        widget->hide();
}

// The sound of a contract's game start; 0 for none.
int32_t ContractSound(int32_t contract)
{
    const ContractLook *look = ContractLookOf(contract);
    return look != nullptr ? look->sound : 0;
}

} // namespace

// The layout game's place of a card: its colour's block of 13, the Two at 0 up to the Ten at 8,
// then Jack 9, Queen 10, King 11, Ace 12.
int RensPlaceOf(int32_t card)
{
    // For example, card 14 gives 13 + 12 - 1 = 24, and card 26 gives 13 + 12 - 0 = 25, the top of
    // the second block.
    return ((card - 1) / 13) * 13 + 12 - (card % 13);
}

void Form1::UpdateArt(int32_t myActionv, int32_t CardPlayed, int16_t PlayedBy)
{
    // The recorder sees every action, including those the switch ignores, before anything on the
    // table changes.
    if (artRecorder_)
        artRecorder_(myActionv, CardPlayed, PlayedBy);
    switch (myActionv) {
    case ArtRefuseCard:
        UpdateSound(1);
        break;
    case ArtCardPlayed:
        ArtCardPlayedAction(CardPlayed, PlayedBy);
        break;
    case ArtClearTrick:
        ArtClearTrickAction();
        break;
    case ArtGameStart:
        ArtGameStartAction();
        break;
    case ArtNewMatch:
        UpdateSound(19);
        break;
    case ArtMatchEnd:
        ArtMatchEndAction();
        break;
    case ArtGameEnd:
        ArtGameEndAction();
        break;
    case ArtShowTwos:
        ArtShowTwosAction();
        break;
    case ArtSetStart:
        ArtSetStartAction();
        break;
    case ArtSetEnd:
        HideKingImages();
        break;
    case ArtTurnMarker:
        ArtTurnMarkerAction(PlayedBy);
        break;
    case ArtResetTable:
        ArtResetTableAction();
        break;
    case ArtDeadGame:
        ImageDeadGame->show();
        ImageGameType->hide();
        break;
    default:
        break;
    }
}

// The card stands open in a computer seat's Twos row.
bool Form1::IsLaidOpen(int32_t card) const
{
    return std::any_of(TwosControl.begin(), TwosControl.end(),
                       [card](const CardControl &two) { return two.Card() == card && two.IsVisible(); });
}

void Form1::ArtCardPlayedAction(int32_t card, int16_t seat)
{
    const ProgramGlobal &g = Global();
    const bool seatShown = seat >= 1 && seat <= 3;
    // White and Pass come from no hand, so no hidden hand or Twos row shrinks for them.
    if (card != mycnstWhite && card != mycnstPass) {
        // A Two laid open already left the hidden hand when it was exposed; every other card
        // (a Two too, in the games where the Twos stay hidden) leaves it now.
        if (seatShown && !(g.ShowTwos && IsTwo(card) && IsLaidOpen(card))) {
            HandControl &hand = UserControl21[seat - 1];
            // The last card hides the hand instead of setting its count to 0.
            if (hand.CardsNumber() == 1)
                hand.SetVisible(false);
            else
                hand.SetCardsNumber(hand.CardsNumber() - 1);
            hand.Refresh();
        }
        // Only the computer seats' Twos rows are searched; the human's exposed Twos sit in
        // UserControl11, not here.
        if (IsTwo(card) && g.ShowTwos && seat != 0) {
            for (auto &two : TwosControl) {
                if (two.Card() == card && two.IsVisible()) {
                    two.SetVisible(false);
                    two.Refresh();
                }
            }
        }
    }
    myDelay();
    CardControl *place = nullptr;
    // In the layout game a card lands on its own place in RensControlSbat rather than on the
    // seat's trick place, and a pass only plays sound 8.
    if (g.CurrentGameType == GameRens) {
        if (card == mycnstPass) {
            UpdateSound(8);
            return;
        }
        const int i = RensPlaceOf(card);
        // A card whose place falls outside the layout gives no place, so nothing is drawn or
        // sounded.
        if (i >= 0 && i < static_cast<int>(RensControlSbat.size()))
            place = &RensControlSbat[i];
    } else if (seat >= 0 && seat <= 3) {
        place = &UserControl12[seat];
    }
    if (!place)
        return;
    place->SetCard(card);
    place->SetVisible(true);
    place->Refresh();
    UpdateSound(0);
}

// The trick leaves the table; pending window messages are processed once so that it is seen to
// go. User input stays queued meanwhile; the engine's next hold of the window drops it.
void Form1::ArtClearTrickAction()
{
    // In the layout game played cards stay on the layout, so there is no trick to clear.
    if (Global().CurrentGameType == GameRens)
        return;
    for (auto &place : UserControl12) {
        place.SetVisible(false);
        place.Refresh();
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    UpdateSound(2);
}

void Form1::ArtGameStartAction()
{
    ProgramGlobal &g = Global();
    HideWidgets(PointIcon);
    GameTypeText->setText(QString::fromStdString(GameFullName(g.CurrentGameType)));
    // The game and set indices count from 0 and are shown counting from 1.
    GameNumberText->setText(QString::number(g.GameIndex + 1));
    SetOwnerText->setText(
        g.SetOwner >= 0 && g.SetOwner <= 3 ? QString::fromStdString(g.PlayersNames[g.SetOwner]) : QString());
    SetNumberText->setText(QString::number(g.SetIndex + 1));
    LabelTeamZero->setText(g.PartnersMode == 1 ? QStringLiteral("Your Team Score")
                                               : QStringLiteral("Your Score"));
    Form_Resize();
    const QString icon = pictures::ContractIcon(g.CurrentGameType);
    if (!icon.isEmpty())
        ImageGameType->LoadPicture(ProgramFile(icon));
    if (g.CurrentGameType == GameRens)
        HideCardFrames();
    else
        ShowCardFrames();
    ShowGameTypeImage();
    // The hands are oriented once for the window's lifetime, with seats 1 and 3 vertical and seat
    // 2 horizontal; -1 marks it done, so later games only reset their counts.
    if (!StacksOriented) {
        UserControl21[0].SetOrientationType(Project1::mycnstver);
        UserControl21[1].SetOrientationType(Project1::mycnstHor);
        UserControl21[2].SetOrientationType(Project1::mycnstver);
        StacksOriented = -1;
    }
    for (auto &hand : UserControl21)
        hand.SetCardsNumber(13);
    for (auto &hand : UserControl21)
        hand.SetVisible(true);
    for (auto &hand : UserControl21)
        hand.Refresh();
    // The previous game's layout, the human's exposed Twos and the trick places stay on screen
    // through the two-second pause and are cleared only after it.
    Pause(2000);
    HideAll(RensControlSbat);
    for (int i = 13; i <= 16; ++i)
        UserControl11[i].SetVisible(false);
    for (auto &place : UserControl12) {
        place.SetVisible(false);
        place.Refresh();
    }
    // A contract outside 1..6 gives sound 0, and nothing is played.
    if (const int32_t sound = ContractSound(g.CurrentGameType))
        UpdateSound(sound);
}

void Form1::EmptyValueLabels()
{
    for (QLabel *label :
         {TeamOneText, TeamZeroText, SetOwnerText, GameNumberText, SetNumberText, GameTypeText})
        label->clear();
}

// The computer seats' hands and Twos and the layout; the human's exposed Twos too when asked.
void Form1::HideSeatCards(bool humanTwos)
{
    // Only the game end asks for the human's exposed Twos; the table reset hides places 13..16
    // itself afterwards.
    HideAll(UserControl21);
    HideAll(TwosControl);
    if (humanTwos) {
        for (int i = 13; i <= 16; ++i)
            UserControl11[i].SetVisible(false);
    }
    HideAll(RensControlSbat);
}

void Form1::ArtMatchEndAction()
{
    EmptyValueLabels();
    HideWidgets(PointIcon);
    HideSeatCards(false);
    UpdateSound(21);
    HideKingImages();
    HideDeadGameImage();
    HideGameTypeImage();
}

void Form1::ArtGameEndAction()
{
    HideSeatCards(true);
    HideGameTypeImage();
    HidePointIcons();
    HideCardFrames();
    ShowResultSheet();
}

void Form1::ArtShowTwosAction()
{
    ProgramGlobal &g = Global();
    // For each computer seat, up to four Twos move from the hand's count into the seat's block of
    // TwosControl at (seat - 1) * 4 + k; for example, seat 3's second Two lands at 8 + 1 = 9.
    for (int seat = 1; seat <= 3; ++seat) {
        int k = 0;
        HandControl &hand = UserControl21[seat - 1];
        for (const auto &colour : g.PlayersCards(seat).myCards) {
            for (const auto &card : colour->myColorCards) {
                // The k >= 4 guard keeps the index inside the seat's own block of four.
                if (!IsTwo(card->myIs) || k >= 4)
                    continue;
                hand.SetCardsNumber(hand.CardsNumber() - 1);
                CardControl &two = TwosControl[(seat - 1) * 4 + k];
                two.SetCard(card->myIs);
                two.SetVisible(true);
                hand.Refresh();
                two.Refresh();
                UpdateSound(0);
                ++k;
            }
        }
    }
    int k = 0;
    // Visible Twos among the human's places 0..12 are hidden and copied in hand order into 13..16;
    // the hand is not repacked, so the Twos leave gaps where they stood.
    for (int j = 0; j <= 12 && k < 4; ++j) {
        CardControl &place = UserControl11[j];
        if (!place.IsVisible() || !IsTwo(place.Card()))
            continue;
        place.SetVisible(false);
        CardControl &two = UserControl11[13 + k];
        two.SetCard(place.Card());
        two.SetVisible(true);
        myDelay();
        two.Refresh();
        UpdateSound(0);
        ++k;
    }
}

void Form1::ArtSetStartAction()
{
    const ProgramGlobal &g = Global();
    // Sets 0..3 play sounds 15..18; other indices play nothing.
    if (g.SetIndex >= 0 && g.SetIndex <= 3)
        UpdateSound(15 + g.SetIndex);
    if (g.SetOwner >= 0 && g.SetOwner <= 3) {
        ImageKing[g.SetOwner]->show();
        ImageKing[g.SetOwner]->Refresh();
    }
}

void Form1::ArtTurnMarkerAction(int16_t seat)
{
    // Every other marker is hidden, so a seat outside 0..3 leaves all four hidden.
    for (int m = 0; m < 4; ++m) {
        if (m == seat)
            continue;
        PointIcon[m]->hide();
        PointIcon[m]->Refresh();
    }
    if (seat >= 0 && seat <= 3) {
        PointIcon[seat]->show();
        PointIcon[seat]->Refresh();
    }
}

void Form1::ArtResetTableAction()
{
    HideKingImages();
    HideDeadGameImage();
    HideGameTypeImage();
    EmptyValueLabels();
    HideWidgets(PointIcon);
    HideSeatCards(false);
    // The human's thirteen places and the four trick places show card backs; the exposed-Two
    // places are hidden.
    for (int i = 0; i <= 12; ++i) {
        UserControl11[i].SetVisible(true);
        UserControl11[i].SetCard(mycnstBack);
    }
    for (int i = 13; i <= 16; ++i)
        UserControl11[i].SetVisible(false);
    for (auto &place : UserControl12) {
        place.SetVisible(true);
        place.SetCard(mycnstBack);
        place.Refresh();
    }
}

void Form1::UpdateHumanCardsDisplay()
{
    constexpr int places = 13;
    // Fill in the order of the hand.
    int i = 0;
    for (const auto &colour : Global().PlayersCards(0).myCards) {
        for (const auto &card : colour->myColorCards) {
            // At most 13 cards are placed; any further cards in the hand are not shown.
            if (i >= places)
                break;
            UserControl11[i].SetVisible(true);
            UserControl11[i].SetCard(card->myIs);
            UserControl11[i].Refresh();
            ++i;
        }
    }
    // Within each colour, the stronger card first.
    for (int colour = 1; colour <= 4; ++colour) {
        // A pairwise swap between same-colour places only: afterwards each colour's cards run from
        // strongest to weakest, but still in the positions that colour held, mixed with the other
        // colours.
        for (int a = 0; a < places - 1; ++a) {
            for (int b = a + 1; b < places; ++b) {
                const int cardA = UserControl11[a].Card();
                const int cardB = UserControl11[b].Card();
                if (GetColorOf(cardA) == colour && GetColorOf(cardB) == colour &&
                    CardStrength(cardA) < CardStrength(cardB)) {
                    UserControl11[a].SetCard(cardB);
                    UserControl11[b].SetCard(cardA);
                    UserControl11[a].Refresh();
                    UserControl11[b].Refresh();
                }
            }
        }
    }
    // The colours grouped: Baston, Dinar, Sbat, Hart.
    std::array<int, places> cards{};
    // A snapshot is needed because the regrouping writes into the same places it reads; reading
    // them live would overwrite cards not yet moved.
    for (int k = 0; k < places; ++k)
        cards[k] = UserControl11[k].Card();
    int j = 0;
    // Scanning the snapshot left to right keeps each colour's strength order while the colours are
    // packed into the fixed order.
    for (const int colour : {4, 1, 3, 2}) {
        for (const int card : cards) {
            if (GetColorOf(card) == colour)
                UserControl11[j++].SetCard(card);
        }
    }
}

} // namespace ulvo
