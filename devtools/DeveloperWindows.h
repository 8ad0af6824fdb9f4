#pragma once

#include <QPointer>

#include <cstdint>
#include <memory>

namespace ulvo {

class Form1;
class Form3;

// The developer windows as the program offers them: installed into every table window it loads,
// reached only through the table's ShowGameWatcher and ShowLayoutTuner. It lives for the
// program's run, because the tuner and the watcher's pass counter outlive any one table window.
class DeveloperWindows
{
public:
    DeveloperWindows();
    ~DeveloperWindows();
    DeveloperWindows(const DeveloperWindows &) = delete;
    DeveloperWindows &operator=(const DeveloperWindows &) = delete;

    // The table window now loaded: its developer windows, and the one the tuner lays out.
    void Install(Form1 &table);

    // The tuner once it has been shown, else null.
    Form3 *LayoutTuner() const { return tuner_.get(); }

private:
    Form3 *ShowTuner();

    QPointer<Form1> table_;
    std::unique_ptr<Form3> tuner_;
    std::int16_t passCounter_ = 0;
};

} // namespace ulvo
