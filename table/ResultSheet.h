#pragma once

#include <QDialog>
#include <QIcon>
#include <QString>

#include <array>
#include <cstdint>

class QTreeWidget;

namespace ulvo {

struct Pass;
struct game;

// The "Result Sheet": one row per contract played (four for a Crazy game), one row of finishing
// places per layout game, and a "Result" row of running totals after every set. It keeps nothing
// of its own: every load rebuilds it from the match record.
class ResultSheet : public QDialog
{
    Q_OBJECT

public:
    ResultSheet();

    QTreeWidget *ListViewResult;
    // The contract icons, keys "Dinar", "Girls", "Latch", "Old", "Rens" at indexes 1 to 5
    // (index 0 stays empty); a picture that cannot be read gives an empty icon.
    std::array<QIcon, 6> ImageList1;
    // Rows added so far, which is also the index of the row added last.
    int16_t ItemsCounter = 0;

    // A contract row: SearchType 1..4 names the contract; the counts are those of seats 0..3.
    void myAddItemCount(int16_t SetOwnerNumber, int32_t SearchType, int16_t ZeroCount, int16_t OneCount,
                        int16_t TwoCount, int16_t ThreeCount);
    // A result row of running totals; IsLast scrolls the new row into view.
    void myAddItemResultScore(int16_t SetOwnerNumber, const QString &LineCaption, int16_t ZeroCount,
                              int16_t OneCount, int16_t TwoCount, int16_t ThreeCount, bool IsLast);
    // A layout-game row with the places of seats 0..3.
    void myAddItemCountForRens(int16_t SetOwnerNumber, const std::array<int16_t, 4> &RensResultArray);

    // "First", "Second", "Third", "Forth" for places 0..3; empty for a seat not placed.
    static QString NumberToPlace(int16_t PlayerNumber);
    // 200, 150, 100, 50 points for places 0..3; 0 otherwise.
    static int16_t PlaceToScore(int16_t Place);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void Form_Load();
    void LoadIcons();
    void CreateColumns();
    void WidenColumnsToTheirTexts();
    double DesignListWidth() const;
    void AddGameRows(const game &played, int16_t owner, const std::array<int16_t, 4> &places, int setNumber,
                     int gameNumber);
    std::array<int16_t, 4> CountPasses(const game &played, int32_t contract, int setNumber, int gameNumber);
    static int16_t GetPassEater(const Pass &pass, int32_t contract);
    static int GameNameToIcon(const QString &name);
    void AddRow(int16_t owner, const QString &gameText, int icon, const QStringList &cells);
    QStringList CountCells(const std::array<int16_t, 4> &values) const;
    QStringList PlaceCells(const std::array<int16_t, 4> &places) const;

    bool partners_ = false;
    // Running totals of seats 0..3 across the sets.
    std::array<int16_t, 4> totals_{};
};

} // namespace ulvo
