#pragma once

#include "table/CardControls.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace ulvo {

class Form1;

// "Game Watcher And Analyser": the whole dealt hand of any seat, the finished passes of the
// current game one by one (the watched seat's cards blanked from its row as they appear), the
// seed of the current deal, and the range of the computer's contract marks over 500 new deals.
// Opened modally by the table window; its controls are built afresh at every opening.
class Form2 : public QDialog
{
    Q_OBJECT

public:
    // passCounter: the pass shown last; it belongs to the caller, so it survives a reopening.
    Form2(Form1 &table, std::int16_t &passCounter);

    QLabel *Label1 = nullptr;
    QComboBox *ComboPlayer = nullptr;
    std::array<CardControl, 13> UserControl11;
    std::array<CardControl, 4> UserControl12;
    QLabel *LabelGameTimer = nullptr;
    QPushButton *CommandA = nullptr;
    QPushButton *CommandTest = nullptr;
    QPlainTextEdit *TextTestSel = nullptr;

    // Why a card control could not be created; empty when all were.
    const QString &LoadError() const { return loadError_; }

    // A seat chosen in ComboPlayer (its list position).
    void ComboPlayer_Click();
    // "After".
    void CommandA_Click();
    // "Test Selections Mark".
    void CommandTest_Click();

    // ---- Seams for tests ----
    // Replaces the system beep.
    void SetBeep(std::function<void()> beep) { beep_ = std::move(beep); }
    // Sees the game after each of the mark test's deals, before its marks are taken.
    void SetTestDealObserver(std::function<void()> observer) { testDealObserver_ = std::move(observer); }

private:
    void CreateControls();
    void Form_Load();
    void ShowPlayerCards(std::int16_t seat);
    void RemovePlayedCard(std::int32_t card);
    QString RunMarkTest();

    Form1 &table_;
    std::int16_t &passCounter_;
    QString loadError_;
    std::function<void()> beep_;
    std::function<void()> testDealObserver_;
};

} // namespace ulvo
