#pragma once

#include <QLabel>
#include <QTimer>
#include <chrono>

namespace quenby {

// A line on the window that says a print has gone to the printer, and goes again by itself:
// the user is told without a box to click away.
class PrintNotice : public QLabel {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kShownFor{10000};

    explicit PrintNotice(QWidget* parent, std::chrono::milliseconds shownFor = kShownFor);

    // "印刷を開始しました（プリンタ「…」、n 枚）".
    static QString startedText(const QString& printer, int sheets);
    // Shows the text in front of everything on the window; a later print replaces it and is
    // shown for the whole time again.
    void showStarted(const QString& printer, int sheets);

private:
    QTimer m_hide;
};

}  // namespace quenby
