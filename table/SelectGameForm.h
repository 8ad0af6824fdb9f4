#pragma once

#include <QDialog>

#include <cstdint>
#include <vector>

class QListWidget;
class QPushButton;

namespace ulvo {

// "Game Selection": the human set owner picks the next contract, or asks for a new deal. The
// person's only way out is a valid choice.
class SelectGameForm : public QDialog
{
    Q_OBJECT

public:
    explicit SelectGameForm(QWidget *owner = nullptr);

    QListWidget *List1;
    QPushButton *Command1;
    QPushButton *CommandResults;
    // The answer: a contract 1..6, or 7 for "New Cards".
    int32_t SelectedGame = 0;

    // Appends the entries whose element is false. ReservedA holds the elements 1..n at positions
    // 0..n-1: n = 6 for the normal match type, 3 for the Crazy type.
    void TakeOptions(const std::vector<int16_t> &ReservedA);

    // Load, fill, show modally over the owner, and answer SelectedGame.
    static int32_t Ask(QWidget *owner, const std::vector<int16_t> &ReservedA);

protected:
    // The close box and the system menu are refused; a close by the program goes ahead.
    void closeEvent(QCloseEvent *e) override;
    // Escape is no choice either.
    void reject() override {}

private:
    void FitToEntries();
    void Command1_Click();
    void CommandResults_Click();
};

} // namespace ulvo
