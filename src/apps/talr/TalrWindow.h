#pragma once

#include <QDialog>
#include <QString>
#include <memory>

#include "postal/PostalIndex.h"

#include "platform/core/UnixKeyCommandChannel.h"

class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace quenby::talr {

// The search window: a search box, the entries it finds, and the choice of one. Started with a
// caption, the choice is written to "tlrC.sys" and that window is sent Shift+F9; without one,
// the choice is copied. Escape closes the window without writing.
class TalrWindow : public QDialog {
    Q_OBJECT
public:
    struct Request {
        QString caption;  // the window that gets the answer; empty: no one
        QString code;     // what it passed after ">>>"
        // "CAPTION>>>CODE" or "CAPTION"
        static Request fromCommandLine(const QString& commandLine);
    };

    // The caption this window is found by: like the suite's other windows it takes key
    // commands, Enter ("13_0") choosing the current entry and Escape ("27_0") closing it.
    static inline const QString kCaption = QStringLiteral("Talrik[Vorliskアプリ]");

    // At most this many entries are listed; a shorter text narrows them down.
    static constexpr qsizetype kMaxListed = 500;

    explicit TalrWindow(Request request, QWidget* parent = nullptr);
    ~TalrWindow() override;

    QLineEdit* TextSearch() const { return m_search; }
    QTreeWidget* ListResults() const { return m_results; }
    QLabel* LabelStatus() const { return m_status; }

    // Takes the entry of a row: answers the caller and closes, or copies it.
    void choose(QTreeWidgetItem* item);

private:
    void refresh();
    void keyCommand(const QString& text);
    void chooseCurrent();
    bool eventFilter(QObject* watched, QEvent* event) override;

    Request m_request;
    std::unique_ptr<postal::PostalIndex> m_index;
    QLineEdit* m_search = nullptr;
    QTreeWidget* m_results = nullptr;
    QLabel* m_status = nullptr;
    UnixKeyCommandChannel m_channel;
};

}  // namespace quenby::talr
