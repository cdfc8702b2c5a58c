#pragma once

#include <QFrame>
#include <array>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace quenby {

class PictureButton;
class SelectAllLineEdit;

// The sender panel of the sender library: the folder in use, its files, the name box and the
// buttons that save or recall (by the mode the panel was opened in) and delete. The panel keeps
// what was fixed when it opened, the mode and the folder, until it is opened again.
class PictureS : public QFrame {
    Q_OBJECT
public:
    enum class Mode { Save, Recall };

    explicit PictureS(QWidget* parent);

    QLabel* LabelVVer4() const { return m_title; }
    PictureButton* CommandOption10() const { return m_close; }
    QLabel* LabelS() const { return m_labelS; }
    QListWidget* FileS() const { return m_fileS; }
    QLabel* Label2() const { return m_label2; }
    QLineEdit* TextS() const;
    QPushButton* CommandSC(int i) const { return m_commandSC.at(size_t(i)); }

    Mode mode() const { return m_mode; }
    const QString& folder() const { return m_folder; }
    // Whether an entry of the file list is chosen.
    bool entryChosen() const;

    // Sets the mode, the title and the folder and lists the folder's files. A name given goes
    // into TextS; without one TextS keeps its text.
    void open(Mode mode, const QString& title, const QString& folder, const QString& name = QString());
    // Shows the panel with its bottom-right corner at that point of its parent and puts the
    // focus on the name, all of it selected.
    void showAt(QPoint bottomRight);
    // Lists the folder's files again; no entry is chosen then.
    void refresh();

signals:
    // CommandSC(index) clicked; Enter in the name box is CommandSC(0).
    void commandSC(int index);

private:
    void takeEntry(QListWidgetItem* item);

    QLabel* m_title;
    PictureButton* m_close;
    QLabel* m_labelS;
    QListWidget* m_fileS;
    QLabel* m_label2;
    SelectAllLineEdit* m_textS;
    std::array<QPushButton*, 2> m_commandSC{};
    Mode m_mode = Mode::Save;
    QString m_folder;
};

}  // namespace quenby
